// The program's run: its windows, its event loop, its error reports.
#include "program.h"

#include "form.h"
#include "pictures.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

#include <cstdio>

namespace tk {

Program::Program(Units units)
    : errorSink([](const QString &line) {
          std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
          std::fflush(stderr);
      }),
      m_units(units)
{
}

Units Program::screenUnits()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? Units::forDpi(screen->logicalDotsPerInch()) : Units();
}

void Program::describe(const ProgramInfo &info)
{
    QCoreApplication::setApplicationName(info.name.toString());
    QCoreApplication::setApplicationVersion(info.versionText.toString());
    // Ties the windows to the desktop entry and its icon (Wayland's app id).
    if (!info.desktopId.isEmpty())
        QGuiApplication::setDesktopFileName(info.desktopId.toString());
    if (!info.icon.isEmpty())
        QApplication::setWindowIcon(loadIcon(info.icon));
}

int Program::run(Form &start)
{
    // The program ends when its last window is unloaded, not when the
    // last one is merely closed or hidden.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    m_running = true;
    start.show();
    const int status = m_loaded > 0 ? QApplication::exec() : 0;
    m_running = false;
    return status;
}

void Program::windowUnloaded()
{
    if (--m_loaded == 0 && m_running)
        QCoreApplication::exit(0);
}

void Program::reportError(const QString &handler, const QString &message)
{
    errorSink(QStringLiteral("%1: error in %2: %3")
                      .arg(QCoreApplication::applicationName(), handler, message));
}

} // namespace tk
