// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the help window's pictures: its icon, the two hand pointers and the
// portrait. Not part of the program; run it after changing a drawing here:
//   cmake --build BUILD --target drawassets && BUILD/assets/drawassets assets
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <array>
#include <cstdio>
#include <map>
#include <string_view>

namespace {

// The hand with its index finger raised, fingertip at (12, 1): k black
// outline, w white, g grey shading, b the blue cuff, . transparent.
constexpr std::array<std::string_view, 26> Hand = {
    "................................",
    "...........kkk..................",
    "..........kwwwk.................",
    "..........kwwgk.................",
    "..........kwwgk.................",
    "..........kwwgk.................",
    "..........kwwgk.................",
    "..........kwwgkkkk..............",
    "..........kwwgkwwgkkkk..........",
    "..........kwwgkwwgkwwgkkk.......",
    "..........kwwgkwwgkwwgkwgk......",
    ".......kk.kwwgkwwgkwwgkwgk......",
    "......kwwkkwwwwwwwwwwwwwgk......",
    "......kwwwkwwwwwwwwwwwwwgk......",
    "......kwwwwwwwwwwwwwwwwwgk......",
    ".......kwwwwwwwwwwwwwwwwgk......",
    "........kwwwwwwwwwwwwwwwgk......",
    ".........kwwwwwwwwwwwwwgk.......",
    ".........kwwwwwwwwwwwwwgk.......",
    "..........kwwwwwwwwwwwgk........",
    "..........kwwwwwwwwwwwgk........",
    "..........kkkkkkkkkkkkkk........",
    "..........kbbbbbbbbbbbbk........",
    "..........kbbbbbbbbbbbbk........",
    "..........kkkkkkkkkkkkkk........",
    "................................",
};

// The pointer picture of the hand shifted by (dx, dy), in the colours of
// \a palette (a letter of the drawing to a colour, or to none).
QImage handPointer(int dx, int dy, const std::map<char, QRgb> &palette)
{
    // Cleared to transparent first, since a new QImage holds undefined pixels and only the hand's
    // letters are painted.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < int(Hand.size()); ++y)
        for (int x = 0; x < 32; ++x) {
            const int tx = x + dx, ty = y + dy;
            const char c = Hand[std::size_t(y)][std::size_t(x)];
            // Dots stay transparent, and pixels shifted off the image are dropped, not wrapped.
            if (c == '.' || tx < 0 || ty < 0 || tx >= 32 || ty >= 32)
                continue;
            // palette.at throws for a letter missing from the palette, so every palette must name
            // k, w, g and b.
            image.setPixel(tx, ty, palette.at(c));
        }
    return image;
}

QImage icon()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A blue book, open at a page with a big question mark.
    QLinearGradient cover(0, 4, 0, 30);
    cover.setColorAt(0, QColor(70, 120, 230));
    cover.setColorAt(1, QColor(20, 40, 140));
    p.setPen(QPen(QColor(10, 20, 80), 1));
    p.setBrush(cover);
    // Half-pixel coordinates put the 1-pixel pen on pixel centres, so the outline covers whole
    // pixels instead of blurring across two.
    p.drawRoundedRect(QRectF(1.5, 4.5, 29, 25), 3, 3);
    QLinearGradient page(0, 2, 0, 28);
    page.setColorAt(0, QColor(255, 255, 250));
    page.setColorAt(1, QColor(225, 225, 210));
    p.setPen(QPen(QColor(120, 120, 110), 1));
    p.setBrush(page);
    // The pages mirror each other about x = 16 and meet at the spine from (16, 6) to (16, 28).
    QPainterPath left;
    left.moveTo(16, 6);
    left.cubicTo(12, 3, 7, 3, 3.5, 4);
    left.lineTo(3.5, 26);
    left.cubicTo(7, 25, 12, 25, 16, 28);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(16, 6);
    right.cubicTo(20, 3, 25, 3, 28.5, 4);
    right.lineTo(28.5, 26);
    right.cubicTo(25, 25, 20, 25, 16, 28);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    // The question mark across both pages.
    QPainterPath mark;
    mark.moveTo(11.5, 11);
    mark.cubicTo(11.5, 6.5, 20.5, 6.5, 20.5, 11);
    mark.cubicTo(20.5, 14, 16, 14.5, 16, 18);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 30, 30), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 30, 30));
    p.drawEllipse(QPointF(16, 22.5), 2, 2);
    // The painter ends before the pixels are read back, so all drawing has reached the image.
    p.end();
    // Pixels are either opaque or transparent, as in an icon with a mask.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb c = image.pixel(x, y);
            // Alpha below 128 becomes fully transparent, anything else opaque with its colour
            // kept, which non-premultiplied ARGB32 allows: an edge pixel of alpha 100 vanishes,
            // one of 200 turns solid.
            image.setPixel(x, y, qAlpha(c) < 128 ? 0u : (c | 0xff000000u));
        }
    return image;
}

QImage portrait()
{
    // RGB32 has no alpha; the sky gradient fills every pixel first, since a new QImage's pixels
    // are undefined.
    QImage image(120, 156, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Sky and a green hill behind the teacher.
    QLinearGradient sky(0, 0, 0, 156);
    sky.setColorAt(0, QColor(120, 180, 245));
    sky.setColorAt(1, QColor(215, 235, 255));
    p.fillRect(image.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 120));
    p.drawEllipse(QPointF(100, 20), 11, 11);
    p.setBrush(QColor(110, 185, 90));
    // The ellipse reaches past both sides and the bottom, so only its top arc shows.
    p.drawEllipse(QRectF(-40, 110, 200, 90));

    // Shoulders in a red jumper over a white collar.
    QPainterPath body;
    // Order is layering: body, collar, neck, ears, face and hair each paint over what came before.
    body.moveTo(8, 156);
    body.cubicTo(10, 122, 30, 112, 60, 112);
    body.cubicTo(90, 112, 110, 122, 112, 156);
    body.closeSubpath();
    p.setBrush(QColor(190, 45, 55));
    p.drawPath(body);
    p.setBrush(QColor(245, 245, 245));
    QPainterPath collar;
    collar.moveTo(46, 113);
    collar.lineTo(60, 132);
    collar.lineTo(74, 113);
    collar.closeSubpath();
    p.drawPath(collar);
    const QColor skin(250, 208, 170);
    p.setBrush(skin);
    // The neck's top, from y = 96, is hidden under the face drawn later, which reaches down to y =
    // 102.
    p.drawRect(QRectF(51, 96, 18, 20));
    QPainterPath neck;
    neck.moveTo(51, 112);
    neck.lineTo(60, 124);
    neck.lineTo(69, 112);
    neck.closeSubpath();
    // Drawn over the white collar, this skin triangle leaves only a white border on each side of
    // the V.
    p.drawPath(neck);

    // Ears, face and hair.
    p.drawEllipse(QPointF(31, 66), 6, 9);
    p.drawEllipse(QPointF(89, 66), 6, 9);
    // The face, x 32 to 88, comes after the ears (25 to 37 and 83 to 95) and hides their inner
    // edges.
    QRadialGradient face(QPointF(54, 56), 40);
    face.setColorAt(0, QColor(255, 224, 192));
    face.setColorAt(1, skin);
    p.setBrush(face);
    p.drawEllipse(QRectF(32, 30, 56, 72));
    p.setBrush(QColor(110, 70, 40));
    QPainterPath hair;
    hair.moveTo(31, 64);
    hair.cubicTo(26, 30, 44, 20, 62, 21);
    hair.cubicTo(82, 22, 94, 34, 89, 64);
    hair.cubicTo(86, 50, 82, 44, 76, 40);
    hair.cubicTo(64, 46, 48, 44, 40, 38);
    hair.cubicTo(35, 45, 33, 54, 31, 64);
    p.drawPath(hair);

    // Cheeks, eyes behind round glasses, eyebrows, nose and a smile.
    p.setBrush(QColor(250, 165, 150, 140));
    // An alpha of 140 lets the skin show through the cheeks.
    p.drawEllipse(QPointF(43, 78), 6, 4);
    p.drawEllipse(QPointF(77, 78), 6, 4);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(48, 63), 5, 4);
    p.drawEllipse(QPointF(72, 63), 5, 4);
    p.setBrush(QColor(60, 90, 40));
    p.drawEllipse(QPointF(48.5, 63.5), 2.6, 2.6);
    p.drawEllipse(QPointF(72.5, 63.5), 2.6, 2.6);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(48.5, 63.5), 1.2, 1.2);
    p.drawEllipse(QPointF(72.5, 63.5), 1.2, 1.2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(50, 50, 60), 1.6));
    // The rims circle the eyes with room to spare; the line from 57 to 63 joins them at their
    // edges as a bridge.
    p.drawEllipse(QPointF(48, 63), 9, 8);
    p.drawEllipse(QPointF(72, 63), 9, 8);
    p.drawLine(QPointF(57, 62), QPointF(63, 62));
    p.drawLine(QPointF(39, 61), QPointF(34, 59));
    p.drawLine(QPointF(81, 61), QPointF(86, 59));
    p.setPen(QPen(QColor(90, 55, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree, anticlockwise from three o'clock: 30° to 150° is the
    // ellipse's top, an arched brow.
    p.drawArc(QRectF(42, 50, 12, 6), 30 * 16, 120 * 16);
    p.drawArc(QRectF(66, 50, 12, 6), 30 * 16, 120 * 16);
    p.setPen(QPen(QColor(215, 150, 120), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(56, 64, 8, 14), 200 * 16, 140 * 16);
    p.setPen(QPen(QColor(150, 40, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
    // 200° to 340° is the ellipse's bottom, here a smile, as for the nose above.
    p.drawArc(QRectF(47, 74, 26, 14), 200 * 16, 140 * 16);

    // A computer mouse on the hill, its cable running off to the side.
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(QColor(235, 235, 235));
    // A radius of 8 on a width of 16 rounds the ends fully; the two lines mark off two buttons at
    // the top.
    p.drawRoundedRect(QRectF(8, 128, 16, 22), 8, 8);
    p.drawLine(QPointF(8, 137), QPointF(24, 137));
    p.drawLine(QPointF(16, 128), QPointF(16, 137));
    p.setBrush(Qt::NoBrush);
    QPainterPath cable;
    cable.moveTo(16, 128);
    cable.cubicTo(16, 118, 4, 122, 2, 112);
    p.drawPath(cable);
    p.end();
    return image;
}

// Writes \a image as XPM under the C name \a name: one character a pixel,
// or two where there are many colours; dots for transparent.
bool writeXpm(const QImage &image, const QString &path, const char *name, int maxColours)
{
    // The table holds no '.', which marks transparent pixels, and no quote or backslash, which
    // would break the C string.
    static constexpr std::string_view Codes =
            "#+@$%&*=-;:>,<1234567890qwertyuiopasdfghjklzxcvbnmMNBVCXZASDFGHJKLPOIUYTREWQ!~^/()_`'][{}|";
    // Opaque colours numbered in the order first met, row by row; pixels of alpha 0 share the None
    // entry instead.
    std::map<QRgb, int> index;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Only alpha 0 counts as transparent and colours are written without alpha, so callers
            // hand over pixels that are fully opaque or fully transparent.
            if (qAlpha(c) != 0 && !index.contains(c))
                index.emplace(c, int(index.size()));
        }
    // Over the limit nothing is written, and the caller's status becomes 1.
    if (int(index.size()) > maxColours) {
        std::fprintf(stderr, "%s: %zu colours, at most %d allowed\n", name, index.size(),
                     maxColours);
        return false;
    }
    // Two characters once the table runs out: code i is the pair of digits of i in base
    // Codes.size(), enough for that size squared colours.
    const int width = index.size() <= Codes.size() ? 1 : 2;
    auto code = [width](int i) {
        const int n = int(Codes.size());
        return width == 1 ? QString(QLatin1Char(Codes[std::size_t(i)]))
                          : QString(QLatin1Char(Codes[std::size_t(i / n)]))
                        + QLatin1Char(Codes[std::size_t(i % n)]);
    };
    const QString none(width, QLatin1Char('.'));

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    // The colour count is index.size() plus one for None; 255 colours give 256.
    out << "/* XPM */\nstatic const char *const " << name << "[] = {\n"
        << "/* columns rows colours chars-per-pixel */\n"
        << '"' << image.width() << ' ' << image.height() << ' ' << index.size() + 1 << ' '
        << width << " \",\n\"" << none << " c None\",\n";
    for (const auto &[colour, i] : index)
        out << '"' << code(i) << " c #"
            << QStringLiteral("%1").arg(colour & 0xffffffu, 6, 16, QLatin1Char('0')).toUpper()
            << "\",\n";
    out << "/* pixels */\n";
    for (int y = 0; y < image.height(); ++y) {
        out << '"';
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            out << (qAlpha(c) == 0 ? none : code(index.at(c)));
        }
        // Each row is a C string; all but the last end in a comma.
        out << '"' << (y + 1 < image.height() ? ",\n" : "\n");
    }
    out << "};\n";
    return out.status() == QTextStream::Ok;
}

// Reduces \a image to at most \a maxColours opaque colours by rounding the
// colour channels more and more coarsely.
QImage reduced(QImage image, int maxColours)
{
    // Steps 1, 2, 4 up to 64; step 1 changes nothing, so an image already within the limit comes
    // back unchanged.
    for (int step = 1; step <= 64; step *= 2) {
        QImage out = image;
        std::map<QRgb, int> seen;
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) {
                const QRgb c = out.pixel(x, y);
                if (qAlpha(c) == 0)
                    continue;
                // Rounds to the nearest multiple of step, capped at 255: with step 64, 200 becomes
                // 192 and 230 becomes 256, then 255; each channel then has five values, so at most
                // 125 colours.
                auto round = [step](int v) { return std::min(255, (v + step / 2) / step * step); };
                const QRgb r = qRgb(round(qRed(c)), round(qGreen(c)), round(qBlue(c)));
                out.setPixel(x, y, r);
                seen[r] = 1;
            }
        if (int(seen.size()) <= maxColours)
            return out;
    }
    // If no step is coarse enough, the original is returned and writeXpm's count check refuses it.
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: drawassets ASSETS-DIRECTORY\n", stderr);
        return 2;
    }
    // A subdirectory that cannot be made shows up as a failed write below.
    const QDir assets(QString::fromLocal8Bit(argv[1]));
    assets.mkpath(QStringLiteral("icons"));
    assets.mkpath(QStringLiteral("pointers"));
    assets.mkpath(QStringLiteral("pictures"));

    const std::map<char, QRgb> sixteen = { { 'k', qRgb(0, 0, 0) },
                                           { 'w', qRgb(255, 255, 255) },
                                           { 'g', qRgb(192, 192, 192) },
                                           { 'b', qRgb(0, 0, 128) } };
    // For the two-colour pointer, grey becomes white and the cuff black, meeting the limit of 2.
    const std::map<char, QRgb> two = { { 'k', qRgb(0, 0, 0) },
                                       { 'w', qRgb(255, 255, 255) },
                                       { 'g', qRgb(255, 255, 255) },
                                       { 'b', qRgb(0, 0, 0) } };
    bool ok = writeXpm(reduced(icon(), 255), assets.filePath(QStringLiteral("icons/about.xpm")),
                       "about_xpm", 255);
    // Each write runs before being joined with ok, so one failure does not skip the files after
    // it.
    ok = writeXpm(handPointer(0, 0, sixteen),
                  assets.filePath(QStringLiteral("pointers/link.xpm")), "link_xpm", 15)
            && ok;
    // Shifted by (-6, -1): the fingertip moves from (12, 1) to (6, 0) and the leftmost column 6 to
    // 0, so only the blank top row falls off.
    ok = writeXpm(handPointer(-6, -1, two),
                  assets.filePath(QStringLiteral("pointers/picture.xpm")), "picture_xpm", 2)
            && ok;
    ok = portrait().save(assets.filePath(QStringLiteral("pictures/portrait.jpg")), "JPEG", 90)
            && ok;
    return ok ? 0 : 1;
}
