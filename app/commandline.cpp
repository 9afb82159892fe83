// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line and the display probe: see commandline.h.
#include "commandline.h"

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cstdio>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>
#define ZIGUN_PROBE_DISPLAY 1
#endif

namespace app {
namespace {

const QString Me = QStringLiteral("zigun");

void print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

QString text(std::u16string_view s)
{
    return QString::fromUtf16(s.data(), qsizetype(s.size()));
}

QString helpText(const ProgramText &program)
{
    return text(program.name) + u' ' + text(program.versionText) + text(uR"( — игра для первых уроков за компьютером: ученик ведёт указатель
мышки по узкой светло-жёлтой дорожке на синем поле от одного красного
кружка к другому и учится двигать мышку аккуратно и точно. Часов и очков
нет; коснулся синего поля — игра начинается сначала.

Запуск: zigun [ПАРАМЕТР]

Без параметров открывается окно игры. Других параметров и аргументов,
кроме этих, программа не принимает:
  -h, --help     показать эту справку и выйти
  -v, --version  показать название и версию программы и выйти
)");
}

#ifdef ZIGUN_PROBE_DISPLAY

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
    xcb_disconnect(connection);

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
        return u"не удаётся подключиться к дисплею «%1» (переменная DISPLAY)%2"_qs.arg(
                QString::fromLocal8Bit(display), refusal.isEmpty() ? QString() : u": "_qs + refusal);
    }
    if (tryWayland && !wayland.isEmpty())
        return u"не отвечает Wayland «%1» (переменная WAYLAND_DISPLAY)"_qs.arg(
                QString::fromLocal8Bit(wayland));
    return tryX11 ? u"переменная DISPLAY не задана"_qs : u"переменная WAYLAND_DISPLAY не задана"_qs;
}

#endif

// The argument that gave an option a value, as «--help=1».
QString valuedOption(const QStringList &arguments)
{
    for (const QString &argument : arguments.sliced(1)) {
        if (argument == u"--")
            break;
        if (argument.startsWith(u'-') && argument.contains(u'='))
            return argument;
    }
    return arguments.value(1);
}

} // namespace

std::optional<int> handleCommandLine(int argc, char **argv, const ProgramText &program)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") },
                                  QStringLiteral("show this help"));
    const QCommandLineOption version({ QStringLiteral("v"), QStringLiteral("version") },
                                     QStringLiteral("show the version"));
    parser.addOption(help);
    parser.addOption(version);
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty()) {
            // Every name is known, so an option was given a value it does not take.
            const QString given = valuedOption(arguments);
            print(stderr, u"%1: параметр «%2» не принимает значения: «%3»; параметры программы: %1 --help\n"_qs
                                  .arg(Me, given.section(u'=', 0, 0), given));
            return 2;
        }
        const QString option = (unknown.constFirst().size() == 1 ? u"-"_qs : u"--"_qs) + unknown.constFirst();
        print(stderr, u"%1: неизвестный параметр «%2»; параметры программы: %1 --help\n"_qs.arg(Me, option));
        return 2;
    }
    // One option at most, and nothing after it: «zigun --version extra» is
    // as wrong as «zigun extra».
    const QStringList positional = parser.positionalArguments();
    if (!positional.isEmpty() || arguments.size() > 2) {
        const QString extra = positional.isEmpty() ? arguments.at(2) : positional.constFirst();
        print(stderr, u"%1: лишний аргумент «%2»: программа не принимает аргументов; параметры: %1 --help\n"_qs
                              .arg(Me, extra));
        return 2;
    }
    if (parser.isSet(help)) {
        print(stdout, helpText(program));
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, text(program.name) + u' ' + text(program.versionText) + u'\n');
        return 0;
    }

#ifdef ZIGUN_PROBE_DISPLAY
    if (const std::optional<QString> problem = displayProblem()) {
        print(stderr, u"%1: нет экрана для окна игры: %2; запустите игру в графическом сеансе\n"_qs.arg(Me, *problem));
        return 1;
    }
#endif
    return std::nullopt;
}

} // namespace app
