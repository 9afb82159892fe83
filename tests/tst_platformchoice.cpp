// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The platform the program asks Qt for, by the desktop's environment: X11
// through Xwayland on a Wayland desktop that offers it, else Qt's choice,
// and always the user's own.
#include "app/platformchoice.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Each row sets the four variables in Names, calls app::preferX11OnWayland, and checks what it
// leaves in QT_QPA_PLATFORM.
class tst_PlatformChoice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void choice_data();
    void choice();

private:
    // The QT_QPA_PLATFORM value from before a row ran, put back by cleanup so one row's setting
    // does not carry into the next row or the test itself.
    QByteArray m_saved;
};

namespace {

// Every variable a row may set; cleanup unsets them all, so a variable a row leaves null is truly
// absent for that row.
constexpr const char *Names[] = { "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY", "XDG_SESSION_TYPE" };

// A null QString unsets the variable, while an empty one sets it to the empty string; the "empty
// DISPLAY" row relies on that difference.
void set(const char *name, const QString &value)
{
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value.toUtf8());
}

} // namespace

void tst_PlatformChoice::init()
{
    // This test runs on the offscreen platform; each row sets its own.
    m_saved = qgetenv("QT_QPA_PLATFORM");
}

void tst_PlatformChoice::cleanup()
{
    for (const char *name : Names)
        qunsetenv(name);
    // Restores the saved value only after the loop, because the loop has just unset
    // QT_QPA_PLATFORM along with the others.
    qputenv("QT_QPA_PLATFORM", m_saved);
}

void tst_PlatformChoice::choice_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("chosen");
    // A null string: in the input columns it leaves the variable absent, and in "chosen" it
    // expects QT_QPA_PLATFORM to stay absent.
    const QString unset;
    const QString x11 = QStringLiteral("xcb");
    QTest::newRow("X11 desktop") << unset << unset << u":0"_s << u"x11"_s << unset;
    // Either sign of Wayland, a socket name or the session type, is enough for xcb as long as
    // DISPLAY holds a value, as the next two rows show too.
    QTest::newRow("Wayland desktop with Xwayland") << unset << u"wayland-0"_s << u":0"_s << u"wayland"_s << x11;
    QTest::newRow("Wayland socket, no session type") << unset << u"wayland-0"_s << u":1"_s << unset << x11;
    QTest::newRow("Wayland session type, no socket name") << unset << unset << u":0"_s << u"wayland"_s << x11;
    // With DISPLAY absent here, or empty in the next row, nothing is set and Qt picks the platform
    // itself.
    QTest::newRow("Wayland desktop without Xwayland") << unset << u"wayland-0"_s << unset << u"wayland"_s << unset;
    QTest::newRow("empty DISPLAY") << unset << u"wayland-0"_s << u""_s << u"wayland"_s << unset;
    // A platform the user already set is kept, whatever the other variables say.
    QTest::newRow("the user's Wayland") << u"wayland"_s << u"wayland-0"_s << u":0"_s << u"wayland"_s
                                        << u"wayland"_s;
    QTest::newRow("the user's offscreen") << u"offscreen"_s << u"wayland-0"_s << u":0"_s << unset
                                          << u"offscreen"_s;
    QTest::newRow("no display at all") << unset << unset << unset << unset << unset;
}

void tst_PlatformChoice::choice()
{
    QFETCH(QString, platform);
    QFETCH(QString, wayland);
    QFETCH(QString, display);
    QFETCH(QString, session);
    QFETCH(QString, chosen);
    set("QT_QPA_PLATFORM", platform);
    set("WAYLAND_DISPLAY", wayland);
    set("DISPLAY", display);
    set("XDG_SESSION_TYPE", session);

    app::preferX11OnWayland();

    // Gives a null string when the variable is absent, to match the rows that expect it unset.
    const QString got = qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
            ? qEnvironmentVariable("QT_QPA_PLATFORM") : QString();
    QCOMPARE(got, chosen);
}

QTEST_GUILESS_MAIN(tst_PlatformChoice)
#include "tst_platformchoice.moc"
