// The frame and its etched border.
#include "frame.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <qdrawutil.h>

#include <memory>

namespace tk {

namespace {

// The frame's border: a sunken and a raised line side by side, the etched
// look of a frame, drawn beneath everything else in the frame.
class EtchedBorder : public Control
{
public:
    explicit EtchedBorder(Surface &frame)
        : Control(frame, QString(), true), m_rect(QPoint(), frame.size())
    {
    }

    QRect bounds() const override { return m_rect; }
    void draw(QImage &image, const QRect &clip) const override
    {
        QPainter p(&image);
        p.setClipRect(clip);
        qDrawShadeRect(&p, m_rect, QApplication::palette(), true, 1, 0);
    }

private:
    QRect m_rect;
};

} // namespace

Frame::Frame(Surface &window, QString name, const FrameDesign &design)
    : Surface(window.program(), window.formName(), window.units(),
              window.units().pixels(design.rect).size(), design.back, TwipsPerTwip, &window),
      m_name(std::move(name))
{
    move(window.units().pixels(design.rect).topLeft());
    addControl(std::make_unique<EtchedBorder>(*this));
}

} // namespace tk
