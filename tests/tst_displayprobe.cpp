// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The display probe on an X server with no other client (Xvfb, no window
// manager): the server resets when its last client leaves and drops a
// connection that comes in meanwhile, so the probe's connection stays open
// until Qt has its own, and is closed then.
#include "platform/qt/displayprobe.h"

#include <QTest>
#include <QThread>

#include <xcb/xcb.h>

#include <cstring>
#include <memory>
#include <optional>

class tst_DisplayProbe : public QObject
{
    Q_OBJECT

private slots:
    void holdsTheServerUntilQtConnects();
};

namespace {

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

Connection connectToDisplay()
{
    Connection c(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(c.get()))
        c.reset();
    return c;
}

xcb_window_t rootOf(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

constexpr char MarkName[] = "ZIGUN_TEST_MARK";

/*
    Whether a mark on the root window outlives the client that set it: a
    reset clears the root window's properties and every atom a client made.
    Nothing when the server cannot be reached.
*/
std::optional<bool> markOutlivesItsClient()
{
    {
        const Connection setter = connectToDisplay();
        if (!setter)
            return std::nullopt;
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
                setter.get(), xcb_intern_atom(setter.get(), 0, std::strlen(MarkName), MarkName), nullptr);
        if (!atom)
            return std::nullopt;
        xcb_change_property(setter.get(), XCB_PROP_MODE_REPLACE, rootOf(setter.get()), atom->atom,
                            XCB_ATOM_STRING, 8, 1, "x");
        std::free(atom);
        // Done once the server has answered a later request.
        std::free(xcb_get_input_focus_reply(setter.get(), xcb_get_input_focus(setter.get()), nullptr));
    }
    // The server's reset, if it comes, comes within this.
    QThread::msleep(300);

    const Connection reader = connectToDisplay();
    if (!reader)
        return std::nullopt;
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            reader.get(), xcb_intern_atom(reader.get(), 1, std::strlen(MarkName), MarkName), nullptr);
    if (!atom)
        return std::nullopt;
    const xcb_atom_t mark = atom->atom;
    std::free(atom);
    if (mark == XCB_ATOM_NONE)
        return false;
    xcb_get_property_reply_t *property = xcb_get_property_reply(
            reader.get(), xcb_get_property(reader.get(), 0, rootOf(reader.get()), mark, XCB_ATOM_ANY, 0, 1),
            nullptr);
    const bool kept = property && xcb_get_property_value_length(property) > 0;
    std::free(property);
    return kept;
}

} // namespace

void tst_DisplayProbe::holdsTheServerUntilQtConnects()
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");

    // Without a client, this server resets (else nothing here could fail).
    std::optional<bool> kept = markOutlivesItsClient();
    QVERIFY2(kept.has_value(), "no X server at DISPLAY");
    QVERIFY2(!*kept, "the X server did not reset when its last client left");

    QCOMPARE(qt::displayProblem(), std::nullopt);
    kept = markOutlivesItsClient();
    QVERIFY(kept.has_value());
    QVERIFY2(*kept, "the server reset after the probe: it did not keep its connection");

    qt::endDisplayProbe();
    // The server resets now; a connection made meanwhile would be dropped.
    QThread::msleep(300);
    kept = markOutlivesItsClient();
    QVERIFY(kept.has_value());
    QVERIFY2(!*kept, "the probe's connection is still open after endDisplayProbe()");
}

QTEST_GUILESS_MAIN(tst_DisplayProbe)
#include "tst_displayprobe.moc"
