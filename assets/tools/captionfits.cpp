// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks at build time that a link label's caption, which the distributor
// sets as a build option, fits on one line of its label.
//   captionfits OPTION CAPTION WIDTH-TWIPS FAMILIES POINTS [TWIPS-PER-PIXEL]
// FAMILIES is a comma-separated list (the label's font and its fallbacks),
// POINTS its size; TWIPS-PER-PIXEL is 15 (96 dpi) unless given. A label
// breaks its caption only where a word would pass the right edge, so the
// caption keeps to one line exactly when it is no wider than the label.
// Exits 1 with a message naming OPTION when it is wider.
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cmath>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 6 || argc > 7) {
        std::fputs("usage: captionfits OPTION CAPTION WIDTH-TWIPS FAMILIES POINTS [TWIPS-PER-PIXEL]\n",
                   stderr);
        return 2;
    }
    // Measuring text needs the fonts, not a screen, and Qt's remarks about
    // the session would only hide the one line that matters.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) { });
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString option = args.at(1);
    const QString caption = args.at(2);
    bool ok = true;
    const int widthTwips = args.at(3).toInt(&ok);
    const double points = ok ? args.at(5).toDouble(&ok) : 0;
    const int twipsPerPixel = ok && args.size() > 6 ? args.at(6).toInt(&ok) : 15;
    if (!ok || widthTwips <= 0 || points <= 0 || twipsPerPixel <= 0) {
        std::fputs("captionfits: WIDTH-TWIPS, POINTS and TWIPS-PER-PIXEL must be positive numbers\n",
                   stderr);
        return 2;
    }

    QFont font;
    font.setFamilies(args.at(4).split(u','));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(int(std::lround(points * 20 / twipsPerPixel)));
    const qreal width = QFontMetricsF(font).horizontalAdvance(caption);
    const int labelWidth = int(std::lround(double(widthTwips) / twipsPerPixel));
    if (width > labelWidth) {
        const QString message =
                QStringLiteral("%1 is too long: «%2» is %3 pixels wide in %4 %5 pt, its label "
                               "only %6 pixels (%7 twips); shorten %1 so that it fits on one line\n")
                        .arg(option, caption)
                        .arg(std::ceil(width))
                        .arg(font.families().join(u','))
                        .arg(points)
                        .arg(labelWidth)
                        .arg(widthTwips);
        std::fputs(message.toLocal8Bit().constData(), stderr);
        return 1;
    }
    return 0;
}
