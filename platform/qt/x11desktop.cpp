// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Motif hints, frame extents and restoring windows on X11, through the xcb
// connection Qt's platform opened.
#include "x11desktop.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace x11desktop {

namespace {

constexpr std::uint32_t HintsFunctions = 1u << 0;
constexpr std::uint32_t HintsDecorations = 1u << 1;
constexpr std::uint32_t IconicState = 3;

template<typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t *connection()
{
    if (!qGuiApp || QGuiApplication::platformName() != u"xcb")
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const auto cookie = xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name);
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t rootOf(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

//! The native window of \a window, or none while it has not been created.
xcb_window_t nativeOf(const QWindow *window)
{
    return window && window->handle() ? xcb_window_t(window->winId()) : xcb_window_t(XCB_WINDOW_NONE);
}

// The property change a native event reports about \a window, or none.
const xcb_property_notify_event_t *propertyNotify(const QByteArray &eventType, void *message,
                                                  const QWindow *window)
{
    if (eventType != "xcb_generic_event_t" || !window)
        return nullptr;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return nullptr;
    const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    return notify->window == nativeOf(window) ? notify : nullptr;
}

std::vector<std::uint32_t> property32(xcb_connection_t *c, xcb_window_t w, xcb_atom_t name)
{
    const auto cookie = xcb_get_property(c, 0, w, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32)
        return {};
    const auto *items = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    return { items, items + xcb_get_property_value_length(reply.get()) / 4 };
}

//! Whether a window manager runs and offers \a feature (EWMH _NET_SUPPORTED).
bool windowManagerSupports(xcb_connection_t *c, const char *feature)
{
    const xcb_window_t root = rootOf(c);
    if (property32(c, root, atom(c, "_NET_SUPPORTING_WM_CHECK")).empty())
        return false;
    const auto supported = property32(c, root, atom(c, "_NET_SUPPORTED"));
    return std::find(supported.begin(), supported.end(), atom(c, feature)) != supported.end();
}

void sendToRoot(xcb_connection_t *c, xcb_window_t about, xcb_atom_t type, std::array<std::uint32_t, 5> data)
{
    xcb_client_message_event_t ev {};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = about;
    ev.type = type;
    std::copy(data.begin(), data.end(), ev.data.data32);
    xcb_send_event(c, 0, rootOf(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&ev));
    xcb_flush(c);
}

/*
    Keeps one window's Motif hints. Qt rewrites the property from the window
    flags when it creates the native window (before it sends the
    SurfaceCreated event) and whenever the flags change (no event tells of
    that one, but the property change does): either way these hints are
    written again at once.
*/
class MotifHints : public QObject, public QAbstractNativeEventFilter
{
public:
    MotifHints(QWindow *window, std::array<std::uint32_t, 5> hints, xcb_atom_t motif)
        : QObject(window), m_window(window), m_hints(hints), m_motif(motif)
    {
        window->installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~MotifHints() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    void setHints(std::array<std::uint32_t, 5> hints)
    {
        m_hints = hints;
        write();
    }

    void write()
    {
        xcb_connection_t *c = connection();
        const xcb_window_t w = nativeOf(m_window);
        if (!c || w == XCB_WINDOW_NONE)
            return;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, m_motif, m_motif, 32, std::uint32_t(m_hints.size()),
                            m_hints.data());
        xcb_flush(c);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::PlatformSurface
            && static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
                    == QPlatformSurfaceEvent::SurfaceCreated)
            write();
        return false;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        const auto *notify = propertyNotify(eventType, message, m_window);
        if (!notify || notify->atom != m_motif)
            return false;
        xcb_connection_t *c = connection();
        if (!c)
            return false;
        const auto now = property32(c, notify->window, notify->atom);
        if (!std::equal(now.begin(), now.end(), m_hints.begin(), m_hints.end()))
            write();
        return false;
    }

private:
    QPointer<QWindow> m_window;
    std::array<std::uint32_t, 5> m_hints;
    const xcb_atom_t m_motif;
};

/*
    Cancels the window manager's move of one window as soon as the window
    manager tells the window it moved it: a window manager tells a window
    it moved without resizing by a synthetic ConfigureNotify (ICCCM 4.1.5).
    One also comes when it honours the program's own request, with no
    move going on, and a cancel is then ignored.
*/
class MoveCanceller : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit MoveCanceller(QWindow *window) : QObject(window), m_window(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~MoveCanceller() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        constexpr std::uint32_t MoveResizeCancel = 11, FromApplication = 1;
        if (eventType != "xcb_generic_event_t" || !m_window)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const bool synthetic = event->response_type & 0x80;
        if (!synthetic || (event->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_configure_notify_event_t *>(event);
        xcb_connection_t *c = connection();
        if (!c || notify->window != nativeOf(m_window))
            return false;
        sendToRoot(c, notify->window, atom(c, "_NET_WM_MOVERESIZE"),
                   { 0, 0, MoveResizeCancel, 0, FromApplication });
        return false;
    }

private:
    QPointer<QWindow> m_window;
};

/*
    Centres a window again, once, if the frame the window manager puts
    around it as it first shows it is not the one it was centred with.
*/
class Recentre : public QObject, public QAbstractNativeEventFilter
{
public:
    Recentre(QWindow *window, const QRect &area, const QMargins &assumed)
        : QObject(window), m_window(window), m_area(area), m_assumed(assumed)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Recentre() override
    {
        if (QCoreApplication *app = QCoreApplication::instance())
            app->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        const auto *notify = propertyNotify(eventType, message, m_window);
        xcb_connection_t *c = connection();
        if (!notify || !c || notify->atom != atom(c, "_NET_FRAME_EXTENTS") || !m_window->isVisible())
            return false;
        const auto frame = frameExtents(m_window);
        if (!frame)
            return false;
        // Mutter 48 gives the frame in steps (a border, then the title bar)
        // as its frames client draws it: each step while the window first
        // shows centres it again, never a move by the user afterwards.
        if (!m_shown.isValid()) {
            m_shown.start();
            QTimer::singleShot(SettleMs, this, [this] { deleteLater(); });
        }
        const QMargins now = inQtPixels(*frame, m_window->devicePixelRatio());
        if (now != m_assumed) {
            m_assumed = now;
            m_window->setGeometry(centredClient(m_area, m_window->geometry().size(), now));
        }
        return false;
    }

    static QMargins inQtPixels(const QMargins &m, qreal ratio)
    {
        if (ratio == 1)
            return m;
        return { qRound(m.left() / ratio), qRound(m.top() / ratio), qRound(m.right() / ratio),
                 qRound(m.bottom() / ratio) };
    }

private:
    QPointer<QWindow> m_window;
    const QRect m_area;
    static constexpr int SettleMs = 2000;
    QMargins m_assumed;
    QElapsedTimer m_shown;
};

} // namespace

bool onX11()
{
    return connection() != nullptr;
}

void setMotifHints(QWindow *window, std::uint32_t functions, std::uint32_t decorations)
{
    xcb_connection_t *c = connection();
    if (!window || !c)
        return;
    const std::array<std::uint32_t, 5> hints { HintsFunctions | HintsDecorations, functions, decorations, 0, 0 };
    for (QObject *child : window->children()) {
        if (auto *keeper = dynamic_cast<MotifHints *>(child)) {
            keeper->setHints(hints);
            return;
        }
    }
    (new MotifHints(window, hints, atom(c, "_MOTIF_WM_HINTS")))->write();
}

std::optional<QMargins> frameExtents(const QWindow *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = nativeOf(window);
    if (!c || w == XCB_WINDOW_NONE)
        return std::nullopt;
    const auto e = property32(c, w, atom(c, "_NET_FRAME_EXTENTS"));
    if (e.size() != 4)
        return std::nullopt;
    // left, right, top, bottom
    return QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));
}

std::optional<QMargins> requestFrameExtents(QWindow *window, std::chrono::milliseconds timeout)
{
    xcb_connection_t *c = connection();
    if (!c || !window)
        return std::nullopt;
    if (const auto known = frameExtents(window))
        return known;
    if (property32(c, rootOf(c), atom(c, "_NET_SUPPORTING_WM_CHECK")).empty())
        return std::nullopt;
    if (!windowManagerSupports(c, "_NET_REQUEST_FRAME_EXTENTS")) {
        for (const QWindow *other : QGuiApplication::topLevelWindows()) {
            if (other != window && other->isVisible())
                if (const auto extents = frameExtents(other))
                    return extents;
        }
        return std::nullopt;
    }
    window->create();
    const xcb_window_t w = nativeOf(window);
    if (w == XCB_WINDOW_NONE)
        return std::nullopt;
    sendToRoot(c, w, atom(c, "_NET_REQUEST_FRAME_EXTENTS"), { 0, 0, 0, 0, 0 });
    // The answer is a property change on the window; each read is a round
    // trip to the server, which the window manager has answered or not.
    QDeadlineTimer deadline(timeout);
    do {
        if (const auto extents = frameExtents(window))
            return extents;
        QThread::msleep(5);
    } while (!deadline.hasExpired());
    return frameExtents(window);
}

std::optional<QPoint> clientOnScreen(const QWindow *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = nativeOf(window);
    if (!c || w == XCB_WINDOW_NONE)
        return std::nullopt;
    const Reply<xcb_translate_coordinates_reply_t> at(
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, rootOf(c), 0, 0), nullptr),
            &std::free);
    if (!at)
        return std::nullopt;
    const qreal ratio = window->devicePixelRatio();
    return QPoint(qRound(at->dst_x / ratio), qRound(at->dst_y / ratio));
}

QPoint titleBarInside(const QWindow *window, QPoint client, const QRect &area)
{
    const auto frame = frameExtents(window);
    if (!frame)
        return client;
    const int top = Recentre::inQtPixels(*frame, window->devicePixelRatio()).top();
    return { client.x(), std::max(client.y(), area.top() + top) };
}

QRect centredClient(const QRect &area, QSize client, const QMargins &frame)
{
    const QSize outer = client.grownBy(frame);
    const QPoint frameAt(area.x() + (area.width() - outer.width()) / 2,
                         area.y() + (area.height() - outer.height()) / 2);
    return { frameAt + QPoint(frame.left(), frame.top()), client };
}

void centre(QWindow *window, const QRect &area)
{
    if (!window)
        return;
    const QMargins frame = Recentre::inQtPixels(requestFrameExtents(window).value_or(QMargins()),
                                                window->devicePixelRatio());
    window->setGeometry(centredClient(area, window->geometry().size(), frame));
    if (connection() && !property32(connection(), rootOf(connection()),
                                    atom(connection(), "_NET_SUPPORTING_WM_CHECK")).empty())
        new Recentre(window, area, frame);
}

void cancelMoves(QWindow *window)
{
    if (window && connection())
        new MoveCanceller(window);
}

bool isIconic(const QWindow *window)
{
    xcb_connection_t *c = connection();
    const xcb_window_t w = nativeOf(window);
    if (!c || w == XCB_WINDOW_NONE)
        return false;
    const auto state = property32(c, w, atom(c, "WM_STATE"));
    return !state.empty() && state.front() == IconicState;
}

void restoreAndActivate(QWidget *widget)
{
    if (!widget)
        return;
    QWindow *window = widget->windowHandle();
    xcb_connection_t *c = connection();
    if (!c || !window) {
        widget->showNormal();
        widget->raise();
        widget->activateWindow();
        return;
    }
    // Qt learns of a minimise from WM_STATE some time after the window
    // manager did it, so the property is what counts. From Iconic back to
    // Normal a client maps its window again (ICCCM 4.1.4); Qt maps it only
    // when it knew the window was minimised.
    if (isIconic(window)) {
        xcb_map_window(c, nativeOf(window));
        xcb_flush(c);
    }
    if (widget->isMinimized())
        widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
    if (!widget->isVisible())
        widget->show();
    widget->raise();
    widget->activateWindow();
}

} // namespace x11desktop
