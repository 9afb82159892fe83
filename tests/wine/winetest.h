// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Driving the Windows build under Wine on an X display: its Wine prefix and
// environment, the program started under wine64 and ended with its exit
// code, its windows as X sees them (the client area of each top-level
// window is one X window) and as Windows sees them (through winpeek.exe).
#pragma once

#include "display.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QThread>

#include <map>

namespace winetest {

using namespace Qt::StringLiterals;

//! What the tests run, from the build: the program, Wine and the prefix.
namespace paths {
inline const QString Exe = QStringLiteral(ZIGUN_WINDOWS_EXE);
inline const QString Wine = QStringLiteral(WINE_LOADER);
inline const QString WineServer = QStringLiteral(WINE_SERVER);
inline const QString Prefix = QStringLiteral(WINE_PREFIX);
inline const QString Peek = QStringLiteral(WINPEEK_EXE);
} // namespace paths

//! The program's X class: Wine names it after the executable's file.
inline QString exeClass()
{
    return QFileInfo(paths::Exe).fileName().toLower();
}

/*!
    The environment every Wine process of the tests runs in: the tests'
    own prefix, no debug output, no search for Mono and Gecko, which the
    prefix was made without, and a UTF-8 locale, as the programs started on
    the display have.
*/
inline QProcessEnvironment environment()
{
    QProcessEnvironment e = display::programEnvironment();
    e.insert(QStringLiteral("WINEPREFIX"), paths::Prefix);
    e.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    e.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
    return e;
}

//! Runs \a program with \a args in the Wine environment; its output, or a
//! null string if it did not end within \a timeoutMs or failed.
inline QString runQuietly(const QString &program, const QStringList &args, int timeoutMs = 20000,
                          int *exitCode = nullptr)
{
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return QString();
    }
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

//! Ends every Wine process of the tests' prefix, also those left over
//! from an earlier test on another display.
inline void killWine()
{
    runQuietly(paths::WineServer, { QStringLiteral("-k") }, 10000);
    runQuietly(paths::WineServer, { QStringLiteral("-w") }, 10000);
}

//! winpeek's "key=value" lines, in order.
inline std::vector<std::pair<QString, QString>> peek(const QStringList &args, int *exitCode = nullptr)
{
    std::vector<std::pair<QString, QString>> lines;
    const QString out = runQuietly(paths::Wine, QStringList { paths::Peek } + args, 20000, exitCode);
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            lines.emplace_back(line.trimmed(), QString());
        else
            lines.emplace_back(line.left(eq), line.mid(eq + 1).remove(QLatin1Char('\r')));
    }
    return lines;
}

//! A message box as Windows sees it; its text with "\r\n" written out.
struct MessageBox
{
    QString title;
    QString text;
    QStringList buttons;
};

inline std::vector<MessageBox> messageBoxes()
{
    std::vector<MessageBox> boxes;
    for (const auto &[key, value] : peek({ QStringLiteral("dialogs") })) {
        if (key == u"dialog"_s)
            boxes.emplace_back();
        else if (boxes.empty())
            continue;
        else if (key == u"title"_s)
            boxes.back().title = value;
        else if (key == u"text"_s)
            boxes.back().text = value;
        else if (key == u"button"_s)
            boxes.back().buttons << value;
    }
    return boxes;
}

//! The frame and the client area of the window titled \a title, in screen
//! pixels, as Windows has them; empty when there is no such window.
struct WindowRects
{
    QRect frame;
    QRect client;
};

inline WindowRects windowRects(const QString &title)
{
    auto rect = [](const QString &text) {
        const QStringList n = text.split(QLatin1Char(' '));
        return n.size() == 4 ? QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) : QRect();
    };
    WindowRects rects;
    for (const auto &[key, value] : peek({ QStringLiteral("rect"), title })) {
        if (key == u"frame"_s)
            rects.frame = rect(value);
        else if (key == u"client"_s)
            rects.client = rect(value);
    }
    return rects;
}

//! The system colour \a index (GetSysColor) as the screen shows it.
inline QRgb systemColour(int index)
{
    for (const auto &[key, value] : peek({ QStringLiteral("syscolour"), QString::number(index) }))
        if (key == u"colour"_s)
            return 0xff000000u | value.toUInt(nullptr, 16);
    return 0;
}

/*!
    The X window's title exactly as the window manager gets it (its
    _NET_WM_NAME), or "(none)" when it has none.
*/
inline QString netWmName(const QString &id)
{
    return display::title(id);
}

/*!
    Where X window \a id is on the screen and its size: for a Wine
    top-level window, its client area, with or without a window manager.
*/
inline QRect screenRect(const QString &id)
{
    QProcess p;
    p.start(QStringLiteral("xwininfo"), { QStringLiteral("-id"), id });
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    std::map<QString, int> values;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            values[line.left(colon).trimmed()] = line.mid(colon + 1).trimmed().toInt();
    }
    return { values[u"Absolute upper-left X"_s], values[u"Absolute upper-left Y"_s],
             values[u"Width"_s], values[u"Height"_s] };
}

/*!
    The program's X windows: with \a onlyVisible those shown, otherwise
    also those Wine made for windows that never show (the program's own
    hidden ones, a tooltip's, Wine's input method window).
*/
inline QStringList programWindows(bool onlyVisible = true)
{
    QStringList args { QStringLiteral("search") };
    if (onlyVisible)
        args << QStringLiteral("--onlyvisible");
    args << QStringLiteral("--classname") << u"^"_s + QRegularExpression::escape(exeClass()) + u"$"_s;
    return display::run(args).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

//! The program's visible X windows other than \a except: its message
//! boxes and the help window.
inline QStringList otherWindows(const QString &except)
{
    QStringList ids = programWindows();
    ids.removeAll(except);
    return ids;
}

//! Whether a program has crashed: Wine's debugger shows its dialog.
inline bool crashed()
{
    return !display::findWindows(QStringLiteral("^Program Error$"), 0).isEmpty();
}

//! What to say when an expected window did not come: \a expected, or
//! that the program crashed.
inline QByteArray missing(const char *expected)
{
    return crashed() ? QByteArray("the program crashed (Wine's Program Error dialog) instead: ") + expected
                     : QByteArray(expected);
}

//! The program under wine64, ended with everything in its prefix if it is
//! still running when the test is done with it.
class WineProgram
{
public:
    WineProgram()
    {
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.setProcessEnvironment(environment());
        m_process.start(paths::Wine, { paths::Exe });
    }
    ~WineProgram()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
            killWine();
        }
    }
    QProcess &process() { return m_process; }
    bool waitForExit(int ms = 15000) { return m_process.waitForFinished(ms); }
    //! The exit code the program returned, or -1 if it did not end normally.
    int exitCode() const
    {
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

private:
    QProcess m_process;
};

//! The X window of the program's game window once its first frame shows
//! (display::waitForGame), or empty.
inline QString waitForGame(WineProgram &program)
{
    return display::waitForGame(program.process());
}

} // namespace winetest
