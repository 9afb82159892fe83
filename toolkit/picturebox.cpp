// The picture box.
#include "picturebox.h"

#include "error.h"
#include "palette.h"
#include "surface.h"
#include "taborder.h"

#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace tk {

namespace {

constexpr int BorderPixels = 2;

} // namespace

PictureBox::PictureBox(Surface &container, QString name, const PictureBoxDesign &design)
    : QWidget(&container), m_name(std::move(name)), m_picture(design.picture.toString())
{
    if (m_picture.isNull())
        throw Error(Error::OperationFailed,
                    QStringLiteral("Cannot read '%1'").arg(design.picture));
    setGeometry(container.units().pixels(design.rect));
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (!design.pointer.isDefault())
        setCursor(cursorFor(design.pointer));
    if (!design.toolTip.isEmpty())
        setToolTip(design.toolTip.toString());
    setFocusPolicy(Qt::StrongFocus);
    setTabIndex(*this, design.tabIndex);
}

QRect PictureBox::inside() const
{
    return rect().adjusted(BorderPixels, BorderPixels, -BorderPixels, -BorderPixels);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(resolve(Colour::system(Colour::System::ButtonFace))));
    qDrawWinPanel(&p, rect(), QApplication::palette(), true);
    p.setClipRect(inside());
    p.drawImage(inside().topLeft(), m_picture);
}

} // namespace tk
