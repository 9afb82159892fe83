// Driving the real program on an X display: start it, find its windows,
// move and click as a person would, look at the screen, close windows.
#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTest>
#include <QThread>

#include <xcb/xcb.h>

#include <cstring>
#include <memory>

namespace display {

//! What the game window looks like on an X screen of 24-bit colour.
namespace look {
inline const QString GameTitle = QStringLiteral("^ KVE Зигун   v\\.4\\.1$");
inline constexpr QRgb Blue = 0xff0000ffu;
inline constexpr QRgb PaleYellow = 0xffffffc0u;
inline constexpr QRgb PalePink = 0xffffc0ffu;
inline constexpr QRgb Red = 0xffff0000u;
inline constexpr QRgb Green = 0xff00ff00u;
inline constexpr QRect Label1(377, 186, 150, 56); // the start label, in logical pixels
} // namespace look

inline QString run(const QStringList &args, int timeoutMs = 20000)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return QString();
    }
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    if (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

//! The window ids whose title matches \a regex, waiting up to \a timeoutMs.
inline QStringList findWindows(const QString &regex, int timeoutMs = 15000, bool onlyVisible = true)
{
    QStringList ids;
    QDeadlineTimer deadline(timeoutMs);
    do {
        QStringList args { QStringLiteral("search") };
        if (onlyVisible)
            args << QStringLiteral("--onlyvisible");
        args << QStringLiteral("--name") << regex;
        ids = run(args).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!ids.isEmpty())
            return ids;
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return ids;
}

inline QRect geometry(const QString &id)
{
    // "X=3\nY=22\nWIDTH=648\nHEIGHT=536\n..."
    const QString out = run({ QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id });
    int x = 0, y = 0, w = 0, h = 0;
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        const auto kv = line.split(QLatin1Char('='));
        if (kv.size() != 2)
            continue;
        const int v = kv[1].toInt();
        if (kv[0] == u"X"_qs) x = v;
        else if (kv[0] == u"Y"_qs) y = v;
        else if (kv[0] == u"WIDTH"_qs) w = v;
        else if (kv[0] == u"HEIGHT"_qs) h = v;
    }
    return { x, y, w, h };
}

inline QString title(const QString &id)
{
    return run({ QStringLiteral("getwindowname"), id });
}

inline QImage screen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

inline void moveTo(QPoint p)
{
    run({ QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()) });
}

//! Moves through \a path in one xdotool call per batch of positions.
inline void movePath(const std::vector<QPoint> &path)
{
    constexpr std::size_t Batch = 150;
    for (std::size_t i = 0; i < path.size(); i += Batch) {
        QStringList args;
        for (std::size_t j = i; j < std::min(path.size(), i + Batch); ++j)
            args << QStringLiteral("mousemove") << QString::number(path[j].x())
                 << QString::number(path[j].y()) << QStringLiteral("sleep") << QStringLiteral("0.002");
        run(args, 60000);
    }
}

inline void click(QPoint p)
{
    run({ QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
          QStringLiteral("click"), QStringLiteral("1") });
}

inline void key(const QString &keys)
{
    run({ QStringLiteral("key"), keys });
}

//! Asks a window to close, as its close box does (WM_DELETE_WINDOW).
inline bool closeWindow(const QString &id)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    xcb_connection_t *c = x11->connection();
    auto atom = [c](const char *name) {
        const auto cookie = xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
                xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    };
    xcb_client_message_event_t ev {};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = xcb_window_t(id.toULong());
    ev.type = atom("WM_PROTOCOLS");
    ev.data.data32[0] = atom("WM_DELETE_WINDOW");
    ev.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, ev.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&ev));
    xcb_flush(c);
    return true;
}

//! The program under test, started on this display, killed if left over.
class Program
{
public:
    explicit Program(const QString &binary,
                     const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setProcessEnvironment(environment);
        m_process.start(binary, {});
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    QProcess &process() { return m_process; }
    bool waitForExit(int ms = 10000) { return m_process.waitForFinished(ms); }

private:
    QProcess m_process;
};

} // namespace display
