// A shown game window at 96 dpi, put at any stage of a run, for benchmarks.
#include "gamefixture.h"

#include "game/course.h"
#include "game/form1design.h"

#include <QApplication>

#include <stdexcept>

namespace bench {

namespace {

void sendButton(QWidget &widget, QEvent::Type type, QPoint pixel)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, QPointF(pixel), QPointF(widget.mapToGlobal(pixel)), Qt::LeftButton,
                      held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

GameFixture::GameFixture()
{
    m_form.show();
    flushPaints();
}

void GameFixture::startRun()
{
    const QPoint centre = Units96Dpi.pixels(game::Label1Design.rect).center();
    sendButton(window(), QEvent::MouseButtonPress, centre);
    sendButton(window(), QEvent::MouseButtonRelease, centre);
    if (m_form.Running != 1)
        throw std::runtime_error("a click on the start label did not start a run");
    flushPaints();
}

void GameFixture::putAtStage(std::int16_t k)
{
    for (std::int16_t i = 0; i <= game::GoalIndex; ++i) {
        m_form.Line1(i).setVisible(i <= k);
        m_form.Shape1(i).setVisible(i == k);
    }
    m_form.Running = 1;
    m_form.Stage = k;
    window().render();
    flushPaints();
}

void GameFixture::flushPaints()
{
    QCoreApplication::sendPostedEvents();
}

QPoint GameFixture::targetPixel(int k)
{
    const tk::TwipsRect &t = game::Course[std::size_t(k)].target;
    const int half = Units96Dpi.pixels(t.width) / 2;
    return { t.left / Units96Dpi.twipsPerPixel() + half, t.top / Units96Dpi.twipsPerPixel() + half };
}

QPointF GameFixture::targetPoint(int k)
{
    const QPoint p = targetPixel(k);
    return { Units96Dpi.toScale(p.x(), tk::TwipsPerPoint), Units96Dpi.toScale(p.y(), tk::TwipsPerPoint) };
}

QMouseEvent moveEvent(QWidget &widget, QPoint pixel)
{
    return QMouseEvent(QEvent::MouseMove, QPointF(pixel), QPointF(widget.mapToGlobal(pixel)),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
}

} // namespace bench
