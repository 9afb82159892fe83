// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Driving the real program on an X display: start it, find its windows,
// move and click as a person would, look at the screen, close windows.
#pragma once

#include "displaytest/layout.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMargins>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace display {

//! What the game window looks like on an X screen of 24-bit colour.
namespace look {
inline const QString GameTitle = layout::exactly(layout::game::Title);
inline const QString HelpTitle = layout::exactly(layout::help::Title);
//! The Qt platform's message box: a title that looks empty (a zero-width
//! space, since Qt puts the program's name in an empty one).
inline const QString MessageBoxTitle = QStringLiteral("^\u200B$");
inline constexpr QRgb Blue = 0xff0000ffu;
inline constexpr QRgb PaleYellow = 0xffffffc0u;
inline constexpr QRgb PalePink = 0xffffc0ffu;
inline constexpr QRgb Red = 0xffff0000u;
inline constexpr QRgb Green = 0xff00ff00u;
inline const QRect Label1 = layout::game::Label1; // the start label, in logical pixels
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

//! This test's own connection to the X server, or null off X11.
inline xcb_connection_t *connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

inline xcb_atom_t atom(const char *name)
{
    xcb_connection_t *c = connection();
    if (!c)
        return XCB_ATOM_NONE;
    const auto cookie = xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

inline xcb_window_t root()
{
    xcb_connection_t *c = connection();
    return c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data->root : xcb_window_t(XCB_WINDOW_NONE);
}

inline xcb_window_t windowOf(const QString &id)
{
    return xcb_window_t(id.toULong());
}

//! A property of 32-bit items (CARDINAL, WINDOW, ATOM) of \a window; empty
//! when it is not set or the window is gone.
inline std::vector<std::uint32_t> property32(xcb_window_t window, const char *name)
{
    xcb_connection_t *c = connection();
    if (!c)
        return {};
    const auto cookie = xcb_get_property(c, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto *items = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return { items, items + xcb_get_property_value_length(reply.get()) / 4 };
}

//! The title window \a window gives the window manager: its _NET_WM_NAME,
//! UTF-8 whatever the locale of the program or of this test; none when it
//! has none or is gone. The atoms may be given, for many windows in turn.
inline std::optional<QString> netWmName(xcb_window_t window, xcb_atom_t name = atom("_NET_WM_NAME"),
                                        xcb_atom_t utf8 = atom("UTF8_STRING"))
{
    xcb_connection_t *c = connection();
    if (!c)
        return std::nullopt;
    const auto cookie = xcb_get_property(c, 0, window, name, utf8, 0, 4096);
    xcb_generic_error_t *error = nullptr;
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(c, cookie, &error), &std::free);
    std::free(error);
    if (!reply || reply->type != utf8 || reply->format != 8)
        return std::nullopt;
    return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

//! Every window below \a parent, at any depth: top-level windows, their
//! window managers' frames and what the frames hold.
inline void descendants(xcb_window_t parent, std::vector<xcb_window_t> &out)
{
    xcb_connection_t *c = connection();
    xcb_generic_error_t *error = nullptr;
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, parent), &error), &std::free);
    std::free(error);
    if (!tree)
        return; // gone meanwhile
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int k = 0; k < xcb_query_tree_children_length(tree.get()); ++k) {
        out.push_back(children[k]);
        descendants(children[k], out);
    }
}

//! The parent of \a window; none for the root window or a window gone.
inline xcb_window_t parentOf(xcb_window_t window)
{
    xcb_connection_t *c = connection();
    xcb_generic_error_t *error = nullptr;
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), &error), &std::free);
    std::free(error);
    return tree && tree->root != window ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
}

//! Whether window \a window and all its ancestors are mapped.
inline bool viewable(xcb_window_t window)
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    xcb_generic_error_t *error = nullptr;
    std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> a(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), &error), &std::free);
    std::free(error);
    return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
}

/*!
    The windows whose title (_NET_WM_NAME) matches \a regex, waiting up to
    \a timeoutMs for one; with \a onlyVisible, only those that show. The
    title is read as the window manager reads it, so the search depends on
    no locale, neither the program's nor this test's.
*/
inline QStringList findWindows(const QString &regex, int timeoutMs = 15000, bool onlyVisible = true)
{
    const QRegularExpression pattern(regex);
    const xcb_atom_t nameAtom = atom("_NET_WM_NAME"), utf8 = atom("UTF8_STRING");
    QStringList ids;
    QDeadlineTimer deadline(timeoutMs);
    while (connection()) {
        std::vector<xcb_window_t> windows;
        descendants(root(), windows);
        std::vector<xcb_window_t> matches;
        for (xcb_window_t w : windows) {
            const auto name = netWmName(w, nameAtom, utf8);
            if (name && pattern.match(*name).hasMatch() && (!onlyVisible || viewable(w))
                && property32(w, "_MUTTER_FRAME_FOR").empty())
                matches.push_back(w);
        }
        // A window manager may title a frame as the window inside it: mutter
        // 44 and later draw frames in a client of their own, and name the
        // window framed (_MUTTER_FRAME_FOR), whose frame may outlive it a
        // moment. Of windows that hold one another, the innermost is the
        // program's.
        for (xcb_window_t w : matches) {
            const bool holdsAnother = std::any_of(matches.cbegin(), matches.cend(), [&](xcb_window_t other) {
                for (xcb_window_t up = parentOf(other); up != XCB_WINDOW_NONE; up = parentOf(up))
                    if (up == w)
                        return true;
                return false;
            });
            if (!holdsAnother)
                ids << QString::number(w);
        }
        if (!ids.isEmpty() || deadline.hasExpired())
            break;
        QThread::msleep(50);
    }
    return ids;
}

/*!
    Where the client area of window \a id is on the screen: its own place
    translated to the root window, whatever frame a window manager put
    around it; an empty rectangle when the window is gone.
*/
inline QRect geometry(const QString &id)
{
    xcb_connection_t *c = connection();
    if (!c)
        return {};
    const xcb_window_t w = windowOf(id);
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> size(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr), &std::free);
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, root(), 0, 0), nullptr),
            &std::free);
    if (!size || !at)
        return {};
    return { at->dst_x, at->dst_y, size->width, size->height };
}

/*!
    Watches where window \a id is reported to go, through a connection of
    its own: the X server's ConfigureNotify where no window manager framed
    the window, a window manager's own (ICCCM's synthetic one, in root
    coordinates) where one did. A window may be moved away and back before
    anyone looks at it; these reports are not missed.
*/
class MoveWatch
{
public:
    explicit MoveWatch(const QString &id)
        : m_connection(xcb_connect(nullptr, nullptr), &xcb_disconnect), m_window(windowOf(id))
    {
        xcb_connection_t *c = m_connection.get();
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, m_window, XCB_CW_EVENT_MASK, &mask);
        // Watching once the server has it.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }

    //! Whether the window has been reported anywhere but at \a place.
    bool leftPlace(QPoint place)
    {
        xcb_connection_t *c = m_connection.get();
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            if ((event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY) {
                const auto *e = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
                if (e->window == m_window && onScreen(*e, (event->response_type & 0x80) != 0) != place)
                    m_left = true;
            }
            std::free(event);
        }
        return m_left;
    }

private:
    QPoint onScreen(const xcb_configure_notify_event_t &e, bool fromWindowManager)
    {
        if (fromWindowManager)
            return { e.x, e.y };
        // The X server's own: relative to the window's parent.
        xcb_connection_t *c = m_connection.get();
        std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
                xcb_query_tree_reply(c, xcb_query_tree(c, m_window), nullptr), &std::free);
        if (!tree || tree->parent == tree->root)
            return { e.x, e.y };
        std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
                xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, tree->parent, tree->root, e.x, e.y),
                                                nullptr),
                &std::free);
        return at ? QPoint(at->dst_x, at->dst_y) : QPoint(e.x, e.y);
    }

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> m_connection;
    xcb_window_t m_window;
    bool m_left = false;
};

//! Whether a window manager manages the screen (EWMH).
inline bool windowManagerRuns()
{
    return !property32(root(), "_NET_SUPPORTING_WM_CHECK").empty();
}

//! The frame a window manager put around window \a id: none without one.
inline QMargins frameExtents(const QString &id)
{
    const auto e = property32(windowOf(id), "_NET_FRAME_EXTENTS");
    if (e.size() != 4)
        return {};
    return { int(e[0]), int(e[2]), int(e[1]), int(e[3]) };
}

//! The window the user sees: the client area with its frame.
inline QRect frameGeometry(const QString &id)
{
    return geometry(id).marginsAdded(frameExtents(id));
}

//! A point on the middle of the title bar of window \a id's frame, where a
//! drag moves a window; none without a frame.
inline std::optional<QPoint> titleBar(const QString &id)
{
    const QMargins extents = frameExtents(id);
    if (extents.top() <= 0)
        return std::nullopt;
    const QRect frame = frameGeometry(id);
    return QPoint(frame.center().x(), frame.top() + extents.top() / 2);
}

//! The screen less the desktop's panels (_NET_WORKAREA), or the screen.
inline QRect workArea()
{
    const auto a = property32(root(), "_NET_WORKAREA");
    if (a.size() >= 4)
        return { int(a[0]), int(a[1]), int(a[2]), int(a[3]) };
    return QGuiApplication::primaryScreen()->geometry();
}

//! Whether window \a id is mapped and all its ancestors too.
inline bool viewable(const QString &id)
{
    return viewable(windowOf(id));
}

//! Whether the window manager says window \a id is hidden (minimised).
inline bool hidden(const QString &id)
{
    const auto states = property32(windowOf(id), "_NET_WM_STATE");
    return std::find(states.begin(), states.end(), atom("_NET_WM_STATE_HIDDEN")) != states.end();
}

//! The active window as the window manager says (_NET_ACTIVE_WINDOW).
inline QString activeWindow()
{
    const auto a = property32(root(), "_NET_ACTIVE_WINDOW");
    return a.empty() || a.front() == xcb_window_t(XCB_WINDOW_NONE) ? QString() : QString::number(a.front());
}

//! Sends a client message about \a window to the root window, where the
//! window manager listens.
inline void messageToRoot(xcb_window_t window, const char *type, std::array<std::uint32_t, 5> data)
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    xcb_client_message_event_t ev {};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = window;
    ev.type = atom(type);
    std::copy(data.begin(), data.end(), ev.data.data32);
    xcb_send_event(c, 0, root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&ev));
    xcb_flush(c);
}

//! Asks the window manager to make window \a id the active one, as a
//! taskbar does (_NET_ACTIVE_WINDOW from a pager).
inline void activate(const QString &id)
{
    messageToRoot(xcb_window_t(id.toULong()), "_NET_ACTIVE_WINDOW", { 2, XCB_CURRENT_TIME, 0, 0, 0 });
}

//! Minimises window \a id as its minimise box does (ICCCM WM_CHANGE_STATE
//! to IconicState).
inline void minimise(const QString &id)
{
    constexpr std::uint32_t IconicState = 3;
    messageToRoot(windowOf(id), "WM_CHANGE_STATE", { IconicState, 0, 0, 0, 0 });
}

//! Starts the window manager's keyboard move of window \a id, as a pager
//! does (_NET_WM_MOVERESIZE, _NET_WM_MOVERESIZE_MOVE_KEYBOARD).
inline void startKeyboardMove(const QString &id)
{
    constexpr std::uint32_t MoveKeyboard = 10, FromPager = 2;
    const QPoint at = geometry(id).center();
    messageToRoot(windowOf(id), "_NET_WM_MOVERESIZE",
                  { std::uint32_t(at.x()), std::uint32_t(at.y()), MoveKeyboard, 0, FromPager });
}

//! Window \a id's title (_NET_WM_NAME); "(none)" when it has none.
inline QString title(const QString &id)
{
    return netWmName(windowOf(id)).value_or(QStringLiteral("(none)"));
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

/*!
    Clicks at \a p as a hand does: the pointer comes there, then the button
    goes down and up. A click in the very moment the pointer enters a
    window is no hand's, and mutter 43 on Xvfb then misses on the screen
    what the window draws in answer to it.
*/
inline void click(QPoint p)
{
    run({ QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
          QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("1") });
}

inline void key(const QString &keys)
{
    run({ QStringLiteral("key"), keys });
}

//! Asks a window to close, as its close box does (WM_DELETE_WINDOW).
inline bool closeWindow(const QString &id)
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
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

/*!
    The environment the tests start a program in: this test's own, with a
    UTF-8 locale, as every desktop session has one. A minimal system or a
    CI runner may set none, and then Qt and Wine would give the window
    manager the old-style title (WM_NAME) in raw bytes or question marks.
*/
inline QProcessEnvironment programEnvironment(
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment())
{
    QString locale;
    for (const char *name : { "LC_ALL", "LC_CTYPE", "LANG" }) {
        locale = environment.value(QString::fromLatin1(name));
        if (!locale.isEmpty())
            break;
    }
    static const QRegularExpression utf8(QStringLiteral("\\.utf-?8(@|$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (!utf8.match(locale).hasMatch())
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return environment;
}

//! The program under test, started on this display, killed if left over.
class Program
{
public:
    explicit Program(const QString &binary, const QProcessEnvironment &environment = programEnvironment())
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

/*!
    The windows titled \a regex, as findWindows() finds them within
    \a timeoutMs, once no more than one is left, or after 2 s: a frame
    titled as its window may stand beside it a moment (mutter's frames
    client titles a new frame before the frame holds the window).
*/
inline QStringList findSettledWindows(const QString &regex, int timeoutMs)
{
    QStringList ids = findWindows(regex, timeoutMs);
    QDeadlineTimer settled(2000);
    while (ids.size() > 1 && !settled.hasExpired()) {
        QThread::msleep(50);
        ids = findWindows(regex, 0);
    }
    return ids;
}

/*!
    The game window of the program run by \a process once it shows its
    first frame (the field's blue in its far corner), or empty, with a
    warning that says what was not found: the window, one window, or the
    frame. The window is found by its exact title. The program's first
    start on a fresh desktop session may take seconds while the suite runs
    other tests beside it: the time-out leaves room for that.
*/
inline QString waitForGame(QProcess &process, int timeoutMs = 30000)
{
    if (!process.waitForStarted()) {
        qWarning("the program did not start: %s", qPrintable(process.errorString()));
        return QString();
    }
    const QStringList ids = findSettledWindows(look::GameTitle, timeoutMs);
    if (ids.size() != 1) {
        if (ids.isEmpty())
            qWarning("no window titled \"%s\" was found within %d ms (%d such windows not shown); the "
                     "program %s",
                     qPrintable(layout::game::Title), timeoutMs,
                     int(findWindows(look::GameTitle, 0, false).size()),
                     process.state() == QProcess::Running ? "runs" : "has ended");
        else
            qWarning("%d windows titled \"%s\", not one", int(ids.size()), qPrintable(layout::game::Title));
        return QString();
    }
    // A window manager may frame and move the window after it first shows
    // (mutter does, once it has shown it with a short animation): wait
    // until it stands still for as long as that takes.
    // Mutter also keeps a title bar on the screen, against the window's own
    // return to its place, so the window may go to and fro a few times:
    // it counts as placed once it has stood still for a second.
    QDeadlineTimer placed(6000);
    while (windowManagerRuns() && !placed.hasExpired()) {
        const QRect now = geometry(ids.front());
        int still = 0;
        while (still < 5 && geometry(ids.front()) == now && frameExtents(ids.front()).top() > 0) {
            QThread::msleep(200);
            ++still;
        }
        if (still == 5)
            break;
    }
    // Where it is now: a window manager may still be placing it.
    QDeadlineTimer deadline(timeoutMs);
    while (screen().pixel(geometry(ids.front()).bottomRight() - QPoint(2, 2)) != look::Blue) {
        if (deadline.hasExpired()) {
            qWarning("the game window shows no first frame within %d ms", timeoutMs);
            return QString();
        }
        QThread::msleep(20);
    }
    return ids.front();
}

inline QString waitForGame(Program &program, int timeoutMs = 30000)
{
    return waitForGame(program.process(), timeoutMs);
}

} // namespace display
