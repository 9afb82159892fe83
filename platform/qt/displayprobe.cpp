// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The display probe: see displayprobe.h.
#include "displayprobe.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#define ZIGUN_PROBE_DISPLAY 1
#endif

using namespace Qt::StringLiterals;

namespace qt {

#ifdef ZIGUN_PROBE_DISPLAY
namespace {

/*
    The probe's connection to an X server that answered, open until Qt has
    its own (endDisplayProbe()). An X server resets when its last client
    leaves, and a connection that comes in meanwhile is dropped: on a server
    where this program is the only client (a session of its own, a kiosk, a
    test's Xvfb) the probe leaving at once would end Qt's connection, or
    another program's, right after it.
*/
xcb_connection_t *heldConnection = nullptr;

/*
    Whether the X server of DISPLAY accepts a connection. libxcb writes the
    reason a server refuses one (say, a missing authorization) straight to
    standard error; it is caught here, for \a refusal, so that the program
    still says what is wrong in one line.
*/
bool x11Answers(QString *refusal)
{
    int pipeEnds[2];
    const int savedStderr = pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) == 0 ? dup(STDERR_FILENO) : -1;
    if (savedStderr >= 0)
        dup2(pipeEnds[1], STDERR_FILENO);

    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    if (answers) {
        endDisplayProbe();
        heldConnection = connection;
    } else {
        xcb_disconnect(connection);
    }

    if (savedStderr >= 0) {
        dup2(savedStderr, STDERR_FILENO);
        close(savedStderr);
        std::array<char, 512> said {};
        const ssize_t n = read(pipeEnds[0], said.data(), said.size());
        if (n > 0)
            *refusal = QString::fromLocal8Bit(said.data(), n).simplified();
        close(pipeEnds[0]);
        close(pipeEnds[1]);
    }
    return answers;
}

// The Wayland compositor's socket, as libwayland finds it.
bool waylandAnswers()
{
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    QByteArray path = name;
    if (!name.startsWith('/')) {
        const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
        if (runtimeDir.isEmpty())
            return false;
        path = runtimeDir + '/' + name;
    }
    sockaddr_un address {};
    if (std::size_t(path.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::copy(path.cbegin(), path.cend(), address.sun_path);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers = connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    close(fd);
    return answers;
}

} // namespace

/*
    Why no window can be shown, or nothing when one can. Qt tries the
    platforms QT_QPA_PLATFORM lists, else Wayland where WAYLAND_DISPLAY is
    set and X11 where DISPLAY is; any other platform (offscreen, vnc, …)
    is its own matter.
*/
std::optional<QString> displayProblem()
{
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    bool tryX11 = platforms.isEmpty();
    bool tryWayland = platforms.isEmpty();
    for (const QByteArray &platform : platforms.split(';')) {
        const QByteArray plugin = platform.split(':').constFirst().trimmed();
        tryX11 = tryX11 || plugin == "xcb";
        tryWayland = tryWayland || plugin.startsWith("wayland");
    }
    if (!tryX11 && !tryWayland)
        return std::nullopt;

    if (tryWayland && !wayland.isEmpty() && waylandAnswers())
        return std::nullopt;
    QString refusal;
    if (tryX11 && !display.isEmpty() && x11Answers(&refusal))
        return std::nullopt;

    if (tryX11 && !display.isEmpty()) {
        return u"не удаётся подключиться к дисплею «%1» (переменная DISPLAY)%2"_s.arg(
                QString::fromLocal8Bit(display), refusal.isEmpty() ? QString() : u": "_s + refusal);
    }
    if (tryWayland && !wayland.isEmpty())
        return u"не отвечает Wayland «%1» (переменная WAYLAND_DISPLAY)"_s.arg(
                QString::fromLocal8Bit(wayland));
    return tryX11 ? u"переменная DISPLAY не задана"_s : u"переменная WAYLAND_DISPLAY не задана"_s;
}

void endDisplayProbe()
{
    if (heldConnection) {
        xcb_disconnect(heldConnection);
        heldConnection = nullptr;
    }
}

#else

std::optional<QString> displayProblem()
{
    return std::nullopt;
}

void endDisplayProbe() { }

#endif

} // namespace qt
