// Drawing, read-back and pointer routing of a window's surface.
#include "surface.h"

#include "palette.h"
#include "program.h"

#include <QCloseEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tk {

namespace {

// Packs the held buttons into the PointerState code. E.g. left and right held together give 1 | 2
// = 3.
std::int16_t buttonState(Qt::MouseButtons buttons)
{
    return std::int16_t((buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
                        | (buttons & Qt::MiddleButton ? 4 : 0));
}

// Shift is 1, Ctrl 2 and Alt 4, OR-ed together like the buttons.
std::int16_t shiftState(Qt::KeyboardModifiers modifiers)
{
    return std::int16_t((modifiers & Qt::ShiftModifier ? 1 : 0)
                        | (modifiers & Qt::ControlModifier ? 2 : 0)
                        | (modifiers & Qt::AltModifier ? 4 : 0));
}

// Flooring picks the pixel the fractional point lies in; plain truncation would move a negative
// position towards 0.
QPoint pixelOf(const QMouseEvent *event)
{
    const QPointF p = event->position();
    return { int(std::floor(p.x())), int(std::floor(p.y())) };
}

// Qt hands a widget whole logical positions, rounded from the device pixel
// under the pointer: a pointer on device pixel d reports logical pixel
// round(d / ratio). Scaled, device pixel d shows that same logical pixel,
// so the colour under the pointer is the colour read back at its position.
int logicalPixel(int device, qreal ratio, int size)
{
    // E.g. at ratio 1.5, device pixel 4 gives floor(4 / 1.5 + 0.5) = floor(3.17) = 3. The clamp
    // keeps edge device pixels, which the ceil() in devicePixels can add past the picture, on the
    // last row or column.
    return std::clamp(int(std::floor(device * (1 / ratio) + 0.5)), 0, size - 1);
}

// The device pixels that show the logical pixels of \a area (and a few
// more), as an image of that ratio whose offset() is its device position.
// Each one copies its logical pixel: nothing is smoothed.
QImage devicePixels(const QImage &picture, const QRect &area, qreal ratio)
{
    // all is the picture's size in device pixels, rounded up so a fractional last pixel is still
    // covered.
    const QRect all(0, 0, int(std::ceil(picture.width() * ratio)),
                    int(std::ceil(picture.height() * ratio)));
    // The logical area grows by one pixel at the top-left and two at the bottom-right before
    // scaling, because rounding in logicalPixel can put a logical pixel's device pixels a little
    // outside its own scaled box. The result is then cut to all.
    const QRect device = QRect(QPoint(int(std::floor((area.left() - 1) * ratio)),
                                      int(std::floor((area.top() - 1) * ratio))),
                               QPoint(int(std::ceil((area.right() + 2) * ratio)),
                                      int(std::ceil((area.bottom() + 2) * ratio))))
                                 .intersected(all);
    QImage out(device.size(), QImage::Format_RGB32);
    // The column map is worked out once and reused for every row.
    std::vector<int> columns(std::size_t(device.width()));
    for (int x = 0; x < device.width(); ++x)
        columns[std::size_t(x)] = logicalPixel(device.left() + x, ratio, picture.width());
    for (int y = 0; y < device.height(); ++y) {
        const int row = logicalPixel(device.top() + y, ratio, picture.height());
        const auto *from = reinterpret_cast<const QRgb *>(picture.constScanLine(row));
        auto *to = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < device.width(); ++x)
            to[x] = from[columns[std::size_t(x)]];
    }
    // The ratio makes the image paint at logical size, and the offset records its device top-left
    // for paintEvent.
    out.setDevicePixelRatio(ratio);
    out.setOffset(device.topLeft());
    return out;
}

// Counts the surface's running events, so an unload from inside one of
// them leaves the widget alive until the event is over.
class BusyScope
{
public:
    // The count goes up on entry and comes down on every way out, exceptions included, because the
    // destructor lowers it.
    explicit BusyScope(int &counter) : m_counter(counter) { ++m_counter; }
    ~BusyScope() { --m_counter; }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    int &m_counter;
};

} // namespace

Surface::Surface(Program &program, QString formName, Units units, QSize sizePixels, Colour back,
                 int twipsPerScaleUnit, QWidget *parent)
    : QWidget(parent),
      m_program(program),
      m_formName(std::move(formName)),
      m_units(units),
      m_twipsPerScaleUnit(twipsPerScaleUnit),
      m_back(back),
      m_picture(sizePixels, QImage::Format_RGB32)
{
    // Tracking delivers moves with no button held, so pointers and MouseMove follow the mouse at
    // all times.
    setMouseTracking(true);
    // Every paint fills its whole region from the picture, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(sizePixels);
    // The new picture's pixels are not yet set, so marking it all dirty makes the first render
    // draw every pixel.
    m_dirty = m_picture.rect();
}

Surface::~Surface() = default;

Label &Surface::addLabel(const QString &name, const LabelDesign &design)
{
    auto label = std::make_unique<Label>(*this, name, design);
    Label &ref = *label;
    // Each control is added dirty, so the next render draws it.
    invalidate(ref.bounds());
    m_controls.push_back(std::move(label));
    // m_labels keeps labels in the order they were added; labelAt walks it backwards, so the
    // last-added label wins a hit.
    m_labels.push_back(&ref);
    return ref;
}

Line &Surface::addLine(const QString &name, const LineDesign &design)
{
    auto line = std::make_unique<Line>(*this, name, design);
    Line &ref = *line;
    invalidate(ref.bounds());
    m_controls.push_back(std::move(line));
    return ref;
}

Shape &Surface::addShape(const QString &name, const ShapeDesign &design)
{
    auto shape = std::make_unique<Shape>(*this, name, design);
    Shape &ref = *shape;
    invalidate(ref.bounds());
    m_controls.push_back(std::move(shape));
    return ref;
}

Control &Surface::addControl(std::unique_ptr<Control> control)
{
    Control &ref = *control;
    invalidate(ref.bounds());
    m_controls.push_back(std::move(control));
    return ref;
}

Timer &Surface::addTimer(const QString &name, int intervalMs)
{
    m_timers.push_back(std::make_unique<Timer>(*this, name, intervalMs));
    return *m_timers.back();
}

Colour Surface::point(double x, double y) const
{
    // x and y are in the form's scale units; a point outside the picture gives Colour::none().
    const int px = m_units.toPixel(x, m_twipsPerScaleUnit);
    const int py = m_units.toPixel(y, m_twipsPerScaleUnit);
    if (!m_picture.rect().contains(px, py))
        return Colour::none();
    // This reads what was last rendered, so changes that are still dirty are not seen.
    return Colour::fromQRgb(reinterpret_cast<const QRgb *>(m_picture.constScanLine(py))[px]);
}

void Surface::dispatch(const QString &handler, const std::function<void()> &body)
{
    {
        // busy covers only the body. An exception that escapes the handler is reported under the
        // form name, a dot and the handler name, and never reaches Qt's event loop.
        BusyScope busy(m_busy);
        try {
            body();
        } catch (const std::exception &e) {
            m_program.reportError(m_formName + QLatin1Char('.') + handler,
                                  QString::fromUtf8(e.what()));
        }
    }
    // After the handler, whatever it changed is drawn at once so the picture is current; a surface
    // retired during the handler skips this.
    if (!m_retired)
        render();
}

void Surface::invalidate(const QRect &area)
{
    // Only the part inside the picture is kept, so an area wholly outside changes nothing.
    const QRect r = area.intersected(m_picture.rect());
    if (r.isEmpty())
        return;
    // m_dirty collects what render redraws into the picture; update only asks Qt to repaint the
    // screen.
    m_dirty += r;
    // Scaled, the device pixels of a logical pixel reach up to half a pixel
    // beyond it (logicalPixel()).
    update(devicePixelRatio() == 1 ? r : r.adjusted(-1, -1, 1, 1));
}

void Surface::render()
{
    if (m_dirty.isEmpty())
        return;
    // A region's rectangles do not overlap, so no pixel is drawn twice and pixels outside them
    // keep their colours.
    for (const QRect &r : m_dirty)
        drawArea(r);
    // Cleared after drawing, so a second render with nothing new does nothing.
    m_dirty = QRegion();
}

void Surface::renderAll()
{
    m_dirty = m_picture.rect();
    render();
}

void Surface::drawArea(const QRect &area)
{
    // The back colour is resolved on every draw, so a change in the system palette shows at the
    // next redraw.
    const QRgb back = resolve(m_back);
    uchar *bits = m_picture.bits();
    const qsizetype stride = m_picture.bytesPerLine();
    // The area is first painted with the back colour, then visible controls that touch it draw in
    // the order they were added, so later ones cover earlier ones. Each control gets area as its
    // clip.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(bits + y * stride);
        std::fill(line + area.left(), line + area.right() + 1, back);
    }
    for (const auto &control : m_controls) {
        if (control->visible() && control->bounds().intersects(area))
            control->draw(m_picture, area);
    }
}

void Surface::retire()
{
    // From here on dispatch skips its render, pointer events and timer ticks are dropped, and no
    // tooltip is found. The timers stop as well.
    m_retired = true;
    for (const auto &timer : m_timers)
        timer->stop();
}

void Surface::pinAt(QPoint pos)
{
    // Once set, moveEvent puts the window back at pos whenever it is moved elsewhere.
    m_pinnedAt = pos;
}

Label *Surface::labelAt(QPoint pixel) const
{
    // Searched from the last-added label first, so of overlapping labels the topmost takes the
    // hit; the result is null when none does.
    for (auto it = m_labels.rbegin(); it != m_labels.rend(); ++it) {
        if ((*it)->hit(pixel))
            return *it;
    }
    return nullptr;
}

void Surface::showPointerOf(const Label *label)
{
    const Pointer pointer = label ? label->pointer() : Pointer();
    // The cursor changes only when the pointer differs, so moving within one label does not reload
    // the pointer picture.
    if (pointer == m_pointer)
        return;
    m_pointer = pointer;
    // A default pointer unsets the cursor rather than setting an arrow, so the widget shows its
    // parent's cursor.
    if (pointer.isDefault())
        unsetCursor();
    else
        setCursor(cursorFor(pointer));
}

bool Surface::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const Label *label = m_retired ? nullptr : labelAt(help->pos());
    if (label && !label->toolTip().isEmpty())
        QToolTip::showText(help->globalPos(), label->toolTip(), this, label->bounds());
    else
        QToolTip::hideText();
    // Returning true marks the tooltip event handled, even when no tip is shown.
    return true;
}

void Surface::paintEvent(QPaintEvent *event)
{
    BusyScope busy(m_busy);
    // Anything still dirty is drawn first, so the screen shows the picture as current as the
    // controls.
    render();
    QPainter p(this);
    const qreal ratio = devicePixelRatio();
    // At ratio 1 the picture's pixels go straight to the screen, one rectangle at a time.
    if (ratio == 1) {
        for (const QRect &r : event->region())
            p.drawImage(r, m_picture, r);
        return;
    }
    // Otherwise the region's bounding rect is rebuilt at device resolution pixel by pixel, so
    // scaling never blurs; its offset divided by the ratio gives its logical position.
    const QImage shown = devicePixels(m_picture, event->region().boundingRect(), ratio);
    p.drawImage(QPointF(shown.offset()) / ratio, shown);
}

void Surface::mouseMoveEvent(QMouseEvent *event)
{
    BusyScope busy(m_busy);
    if (m_retired)
        return;
    const QPoint pixel = pixelOf(event);
    // The pointer follows the topmost label under the mouse, or becomes the default when there is
    // none.
    Label *label = labelAt(pixel);
    showPointerOf(label);
    // A label that takes input has the move; its MouseMove has no handler.
    if (label || !mouseMove)
        return;
    // Button and modifier state are captured along with the position, which is converted from
    // pixels to the form's scale units before dispatch.
    const struct
    {
        std::int16_t button, shift;
        double x, y;
    } move { buttonState(event->buttons()), shiftState(event->modifiers()),
             m_units.toScale(pixel.x(), m_twipsPerScaleUnit),
             m_units.toScale(pixel.y(), m_twipsPerScaleUnit) };
    // Two pointers fit in the std::function itself: no allocation per move.
    dispatch(QStringLiteral("Form_MouseMove"),
             [this, &move] { mouseMove(move.button, move.shift, move.x, move.y); });
}

void Surface::mousePressEvent(QMouseEvent *event)
{
    // Only the left button is tracked. The label under it is kept for the release, or null when
    // there is no label or the surface is retired.
    if (event->button() == Qt::LeftButton)
        m_pressed = m_retired ? nullptr : labelAt(pixelOf(event));
}

void Surface::mouseReleaseEvent(QMouseEvent *event)
{
    BusyScope busy(m_busy);
    if (event->button() != Qt::LeftButton)
        return;
    // m_pressed is cleared on every left release, so a release never pairs with an older press.
    Label *pressed = std::exchange(m_pressed, nullptr);
    // A click needs the press and the release on the same topmost label, plus a click handler;
    // releasing anywhere else cancels it.
    if (m_retired || !pressed || labelAt(pixelOf(event)) != pressed || !pressed->click)
        return;
    dispatch(pressed->name() + QStringLiteral("_Click"), pressed->click);
}

void Surface::closeEvent(QCloseEvent *event)
{
    BusyScope busy(m_busy);
    // With no closeRequested the close goes ahead; with one, a false result keeps the window open.
    if (closeRequested && !closeRequested())
        event->ignore();
}

void Surface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The picture follows the widget's size; an unchanged size keeps the current picture.
    if (size() == m_picture.size())
        return;
    // A window that grows shows more of its back colour and controls.
    QImage grown(size(), QImage::Format_RGB32);
    m_picture = std::move(grown);
    // The new picture's pixels are not set, so the old dirty rects are dropped and the whole
    // picture is invalidated and rendered before it is shown.
    m_dirty = QRegion();
    invalidate(m_picture.rect());
    render();
}

void Surface::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Acts only on a pinned, shown, top-level window that has moved off its pinned place.
    if (!m_pinnedAt || !isWindow() || !isVisible() || geometry().topLeft() == *m_pinnedAt)
        return;
    // Deferred: the window manager is still in the middle of the move.
    QTimer::singleShot(0, this, [this] {
        // Checked again when the timer fires, since the pin or the position may have changed in
        // between.
        if (m_pinnedAt && geometry().topLeft() != *m_pinnedAt)
            setGeometry(QRect(*m_pinnedAt, size()));
    });
}

// The QTimer is owned here, not parented to surface. Its connection uses surface as context, so it
// ends if surface goes first. Each tick goes through dispatch under the name plus "_Timer", and
// does nothing without tick or once surface is retired.
Timer::Timer(Surface &surface, QString name, int intervalMs)
    : m_timer(std::make_unique<QTimer>())
{
    m_timer->setInterval(intervalMs);
    QObject::connect(m_timer.get(), &QTimer::timeout, &surface,
                     [this, &surface, handler = name + QStringLiteral("_Timer")] {
                         if (tick && !surface.retired())
                             surface.dispatch(handler, tick);
                     });
    // The timer starts at once and keeps ticking until stop() or destruction.
    m_timer->start();
}

Timer::~Timer() = default;

int Timer::interval() const
{
    return m_timer->interval();
}

void Timer::stop()
{
    m_timer->stop();
}

} // namespace tk
