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

// A connection to DISPLAY. One that comes while the server resets is
// dropped; it is made again, for up to two seconds.
Connection connectToDisplay()
{
    for (int tries = 0; tries < 20; ++tries) {
        Connection c(xcb_connect(nullptr, nullptr), &xcb_disconnect);
        if (!xcb_connection_has_error(c.get()))
            return c;
        c.reset();
        QThread::msleep(100);
    }
    return Connection(nullptr, &xcb_disconnect);
}

xcb_window_t rootOf(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

constexpr char MarkName[] = "ZIGUN_TEST_MARK";

/*
    Whether a mark on the root window outlives the client that set it: a
    reset clears the root window's properties and every atom a client made.
    Nothing when the server cannot be reached. The connection that looked
    is handed to \a reader if one is given, else closed: closing it may
    make the server reset again.
*/
std::optional<bool> markOutlivesItsClient(Connection *reader = nullptr)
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

    Connection looker = connectToDisplay();
    if (!looker)
        return std::nullopt;
    xcb_connection_t *c = looker.get();
    if (reader)
        *reader = std::move(looker);
    xcb_intern_atom_reply_t *atom
            = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::strlen(MarkName), MarkName), nullptr);
    if (!atom)
        return std::nullopt;
    const xcb_atom_t mark = atom->atom;
    std::free(atom);
    if (mark == XCB_ATOM_NONE)
        return false;
    xcb_get_property_reply_t *property = xcb_get_property_reply(
            c, xcb_get_property(c, 0, rootOf(c), mark, XCB_ATOM_ANY, 0, 1), nullptr);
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
    // The connection that saw it stays open while the probe connects, so
    // that its leaving cannot reset the server under the probe.
    Connection reader(nullptr, &xcb_disconnect);
    std::optional<bool> kept = markOutlivesItsClient(&reader);
    QVERIFY2(kept.has_value(), "no X server at DISPLAY");
    QVERIFY2(!*kept, "the X server did not reset when its last client left");

    QCOMPARE(qt::displayProblem(), std::nullopt);
    reader.reset();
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
