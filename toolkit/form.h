// A window object: made on first use, it lives for the whole program, while
// its window is loaded from its design, shown and unloaded, maybe again.
#pragma once

#include "colour.h"
#include "units.h"

#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace tk {

class Program;
class Surface;

struct WindowDesign
{
    enum class Border { FixedSingle, FixedDialog };
    enum class Placement { Design, CentreScreen };

    QStringView caption;
    Colour back = Colour::system(Colour::System::ButtonFace);
    TwipsRect client;         // left and top count with Placement::Design
    int twipsPerScaleUnit = TwipsPerTwip;
    Border border = Border::FixedSingle;
    Placement placement = Placement::Design;
    bool minButton = true;
    bool maxButton = false;
    bool showInTaskbar = true;
    bool movable = true;
    QStringView icon;         // resource path; empty: the program's icon
};

class Form
{
public:
    Form(Program &program, QString name);
    virtual ~Form();
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    const QString &name() const { return m_name; }
    Program &program() const { return m_program; }

    /*!
        Shows the window modeless and with no owner. A window not loaded is
        first loaded from its design (its Load event runs); a shown window
        is raised and nothing in it changes.
    */
    void show();
    /*!
        Raises the Unload event and, unless it cancels, closes the window
        and drops its controls. Unloading a window that is not loaded does
        nothing. The program ends with its last loaded window.
    */
    void unload();
    bool isLoaded() const { return m_window != nullptr; }

    //! Sets the window's outer height, title bar and borders included.
    void setOuterHeight(int twips);

    //! The colour displayed at (x, y) in the window's scale unit (Surface::point).
    Colour point(double x, double y) const;

    //! The loaded window, or null.
    Surface *window() const { return m_window.get(); }

    //! Events of the window: bound by the window's design or by its owner.
    std::function<void()> onLoad;
    std::function<void(std::int16_t &cancel)> onUnload;

protected:
    virtual const WindowDesign &design() const = 0;
    //! Creates the window's controls on a freshly loaded window.
    virtual void createControls(Surface &window) = 0;
    //! The window's controls are gone; drop any reference to them.
    virtual void controlsUnloaded() { }

private:
    void load();
    void destroyWindow();

    Program &m_program;
    QString m_name;
    std::unique_ptr<Surface> m_window;
};

/*!
    The one object of a window class, made on first use and kept.
*/
template <class F>
class Instance
{
public:
    explicit Instance(Program &program) : m_program(program) { }
    F &operator()()
    {
        if (!m_form)
            m_form = std::make_unique<F>(m_program);
        return *m_form;
    }
    bool exists() const { return m_form != nullptr; }
    F *get() const { return m_form.get(); }

private:
    Program &m_program;
    std::unique_ptr<F> m_form;
};

} // namespace tk
