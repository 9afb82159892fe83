// A window's client area: draws its windowless controls into the picture
// that is displayed and read back, and routes pointer input to them.
#pragma once

#include "colour.h"
#include "controls.h"
#include "units.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTimer;

namespace tk {

class Program;
class Timer;

/*!
    The drawing surface of a window (or of a frame inside one).

    It owns its controls and draws them bottom first, in the order they were
    added, over its back colour, into an RGB32 image: that image is what the
    screen shows and what point() reads. Changes made by a handler reach the
    image when the handler returns (dispatch()), or at the next paint,
    whichever comes first; reads inside a handler see the picture as last
    drawn. Only what changed is drawn again.
*/
class Surface : public QWidget
{
public:
    Surface(Program &program, QString formName, Units units, QSize sizePixels,
            Colour back, int twipsPerScaleUnit, QWidget *parent = nullptr);
    ~Surface() override;

    Program &program() const { return m_program; }
    const QString &formName() const { return m_formName; }
    Units units() const { return m_units; }
    int twipsPerScaleUnit() const { return m_twipsPerScaleUnit; }

    Label &addLabel(const QString &name, const LabelDesign &design);
    Line &addLine(const QString &name, const LineDesign &design);
    Shape &addShape(const QString &name, const ShapeDesign &design);
    //! Adds a control made elsewhere in the toolkit (a frame's border) on top.
    Control &addControl(std::unique_ptr<Control> control);
    //! A timer that ticks every \a intervalMs while this surface lives.
    Timer &addTimer(const QString &name, int intervalMs);

    /*!
        The colour of the displayed pixel at (x, y) in the window's scale
        unit, exactly as drawn; Colour::none() outside the drawing area.
        Sees the picture as last drawn, not the running handler's changes.
    */
    Colour point(double x, double y) const;
    //! The displayed picture.
    const QImage &picture() const { return m_picture; }

    //! The window's pointer-move event: button, shift, X, Y in its scale unit.
    std::function<void(std::int16_t, std::int16_t, double, double)> mouseMove;

    /*!
        Runs a handler as the toolkit runs every event: an error it raises
        ends it and is reported on standard error with \a handler's name,
        and its changes are then drawn.
    */
    void dispatch(const QString &handler, const std::function<void()> &body);

    //! Draws every change not yet drawn. Called after each handler.
    void render();
    //! Redraws the whole picture from scratch (benchmarks, tests).
    void renderAll();

    //! Called by controls when their look changes within \a area.
    void invalidate(const QRect &area);
    //! Stops timers and input for good: the window is being unloaded.
    void retire();
    bool retired() const { return m_retired; }
    //! True while one of the surface's own events or handlers is running.
    bool busy() const { return m_busy > 0; }

    //! Asked when the user closes the window; false keeps it open.
    std::function<bool()> closeRequested;
    //! Keeps a top-level window's client area at \a pos: where the window
    //! manager lets the user drag it away, it goes back.
    void pinAt(QPoint pos);

protected:
    bool event(QEvent *event) override; // a label's tooltip
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    Label *labelAt(QPoint pixel) const;
    void showPointerOf(const Label *label);
    void drawArea(const QRect &area);

    Program &m_program;
    QString m_formName;
    Units m_units;
    int m_twipsPerScaleUnit;
    Colour m_back;
    QImage m_picture;
    QRegion m_dirty;
    std::vector<std::unique_ptr<Control>> m_controls; // bottom first
    std::vector<Label *> m_labels;                    // bottom first
    std::vector<std::unique_ptr<Timer>> m_timers;
    Label *m_pressed = nullptr;
    bool m_retired = false;
    int m_busy = 0;
    std::optional<QPoint> m_pinnedAt;
    Pointer m_pointer; // the pointer now shown over the surface
};

//! A timer with a design-time interval; it is never started or stopped.
class Timer
{
public:
    Timer(Surface &surface, QString name, int intervalMs);
    ~Timer();

    //! The Timer event: bound by the window's design.
    std::function<void()> tick;
    int interval() const;
    void stop();

private:
    std::unique_ptr<QTimer> m_timer;
};

} // namespace tk
