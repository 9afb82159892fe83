// The running program: its screen units, its loaded windows and the one
// place where an error that ended a handler is reported.
#pragma once

#include "units.h"

#include <QString>

#include <functional>

namespace tk {

class Form;

struct ProgramInfo
{
    QStringView name;        // "Зигун"
    QStringView versionText; // as the program shows it; the file's version is the build's
    QStringView icon;        // resource path of the program's icon
    QStringView desktopId;   // the desktop entry's name, without ".desktop"
};

/*!
    One per program. Ends the event loop when its last window is unloaded.
*/
class Program
{
public:
    explicit Program(Units units = screenUnits());

    //! The units of the primary screen (15 twips per pixel at 96 dpi).
    static Units screenUnits();
    //! Names the application and sets its icon.
    static void describe(const ProgramInfo &info);

    Units units() const { return m_units; }

    /*!
        Loads and shows \a start, then delivers events until no window is
        loaded. Returns the exit status.
    */
    int run(Form &start);

    int loadedWindows() const { return m_loaded; }
    void windowLoaded() { ++m_loaded; }
    void windowUnloaded();

    //! Reports an error that ended \a handler: one line on standard error.
    void reportError(const QString &handler, const QString &message);
    //! Where reports go; standard error unless replaced (tests).
    std::function<void(const QString &line)> errorSink;

private:
    Units m_units;
    int m_loaded = 0;
    bool m_running = false;
};

} // namespace tk
