// Loading, showing and unloading a window object's window.
#include "form.h"

#include "pictures.h"
#include "program.h"
#include "surface.h"
#include "taborder.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

#include <algorithm>

namespace tk {

namespace {

Qt::WindowFlags flagsFor(const WindowDesign &d)
{
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // A window without a taskbar entry is a tool window to the window
    // manager; that is the only way Qt has to ask for it.
    flags |= d.showInTaskbar ? Qt::Window : Qt::Tool;
    if (d.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (d.maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

} // namespace

Form::Form(Program &program, QString name)
    : m_program(program), m_name(std::move(name))
{
}

Form::~Form()
{
    if (m_window) {
        m_window->retire();
        controlsUnloaded();
        m_window.reset();
    }
}

void Form::load()
{
    const WindowDesign &d = design();
    const Units units = m_program.units();
    const QRect client = units.pixels(d.client);

    m_window = std::make_unique<Surface>(m_program, m_name, units, client.size(), d.back,
                                         d.twipsPerScaleUnit);
    Surface &w = *m_window;
    w.setWindowFlags(flagsFor(d));
    w.setWindowTitle(d.caption.toString());
    if (!d.icon.isEmpty())
        w.setWindowIcon(loadIcon(d.icon));
    if (d.placement == WindowDesign::Placement::Design) {
        w.setGeometry(client);
        if (!d.movable)
            w.pinAt(client.topLeft());
    } else if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), client.size());
        r.moveCenter(screen->availableGeometry().center());
        w.setGeometry(r);
    }
    w.closeRequested = [this] {
        unload();
        return !isLoaded();
    };

    try {
        createControls(w);
    } catch (...) {
        // A design that cannot be built leaves the window unloaded.
        controlsUnloaded();
        m_window.reset();
        throw;
    }
    arrangeTabOrder(w);
    m_program.windowLoaded();
    w.renderAll();
    if (onLoad)
        w.dispatch(QStringLiteral("Form_Load"), onLoad);
}

void Form::show()
{
    if (!m_window)
        load();
    if (!m_window) // the Load handler unloaded it
        return;
    if (m_window->isVisible()) {
        m_window->raise();
        m_window->activateWindow();
    } else {
        m_window->show();
    }
}

void Form::unload()
{
    if (!m_window)
        return;
    std::int16_t cancel = 0;
    if (onUnload)
        m_window->dispatch(QStringLiteral("Form_Unload"), [&] { onUnload(cancel); });
    if (cancel != 0 || !m_window)
        return;
    destroyWindow();
}

void Form::destroyWindow()
{
    Surface *w = m_window.release();
    w->retire();
    w->hide();
    controlsUnloaded();
    // Unloading from inside one of the window's own events: the widget
    // goes when that event is over.
    const auto parts = w->findChildren<QWidget *>();
    const bool partBusy = std::any_of(parts.begin(), parts.end(), [](QWidget *part) {
        const auto *surface = dynamic_cast<const Surface *>(part);
        return surface && surface->busy();
    });
    if (w->busy() || partBusy)
        w->deleteLater();
    else
        delete w;
    m_program.windowUnloaded();
}

void Form::setOuterHeight(int twips)
{
    if (!m_window)
        throw Error(Error::OperationFailed, QStringLiteral("Window is not loaded"));
    Surface &w = *m_window;
    const int frame = w.frameGeometry().height() - w.geometry().height();
    const int client = m_program.units().pixels(twips) - frame;
    if (client < 0)
        throw Error(Error::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    w.setFixedHeight(client);
}

Colour Form::point(double x, double y) const
{
    return m_window ? m_window->point(x, y) : Colour::none();
}

} // namespace tk
