// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Makes the program's icon files from its 32 x 32 picture (icons/mouse.xpm):
// the PNGs of the desktop's icon theme, built with the program, and the
// Windows icon app/zigun.ico, made by scripts/make-icons and kept in git.
//   makeicons XPM NAME DIR SIZE...  writes DIR/<SIZE>x<SIZE>/apps/NAME.png
//   makeicons XPM --ico FILE        writes FILE with 16, 32 and 48 pixel images
// The 32 pixel image is the picture itself. Larger ones are enlarged with
// Scale2x and Scale3x, which keep edges sharp and smooth only the steps of
// slanted ones, then halved where needed; the 16 pixel one is the average
// of each 2 x 2 block.
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The pixel at (x, y), the nearest edge pixel outside the picture.
QRgb at(const QImage &image, int x, int y)
{
    return image.pixel(std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1));
}

// Scale2x: each pixel becomes 2 x 2, taking a neighbour's colour in a
// corner where two neighbours of the same colour meet.
QImage scale2x(const QImage &in)
{
    QImage out(in.size() * 2, QImage::Format_ARGB32);
    for (int y = 0; y < in.height(); ++y) {
        for (int x = 0; x < in.width(); ++x) {
            const QRgb e = at(in, x, y);
            const QRgb b = at(in, x, y - 1), d = at(in, x - 1, y);
            const QRgb f = at(in, x + 1, y), h = at(in, x, y + 1);
            const bool apart = b != h && d != f;
            out.setPixel(2 * x, 2 * y, apart && d == b ? d : e);
            out.setPixel(2 * x + 1, 2 * y, apart && b == f ? f : e);
            out.setPixel(2 * x, 2 * y + 1, apart && d == h ? d : e);
            out.setPixel(2 * x + 1, 2 * y + 1, apart && h == f ? f : e);
        }
    }
    return out;
}

// Scale3x: each pixel becomes 3 x 3 by the same rule.
QImage scale3x(const QImage &in)
{
    QImage out(in.size() * 3, QImage::Format_ARGB32);
    for (int y = 0; y < in.height(); ++y) {
        for (int x = 0; x < in.width(); ++x) {
            const QRgb a = at(in, x - 1, y - 1), b = at(in, x, y - 1), c = at(in, x + 1, y - 1);
            const QRgb d = at(in, x - 1, y), e = at(in, x, y), f = at(in, x + 1, y);
            const QRgb g = at(in, x - 1, y + 1), h = at(in, x, y + 1), i = at(in, x + 1, y + 1);
            std::array<QRgb, 9> p;
            p.fill(e);
            if (b != h && d != f) {
                p[0] = d == b ? d : e;
                p[1] = (d == b && e != c) || (b == f && e != a) ? b : e;
                p[2] = b == f ? f : e;
                p[3] = (d == b && e != g) || (d == h && e != a) ? d : e;
                p[5] = (b == f && e != i) || (h == f && e != c) ? f : e;
                p[6] = d == h ? d : e;
                p[7] = (d == h && e != i) || (h == f && e != g) ? h : e;
                p[8] = h == f ? f : e;
            }
            for (int k = 0; k < 9; ++k)
                out.setPixel(3 * x + k % 3, 3 * y + k / 3, p[std::size_t(k)]);
        }
    }
    return out;
}

// Each 2 x 2 block becomes its average, transparency weighted.
QImage halve(const QImage &in)
{
    const QImage src = in.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out(in.size() / 2, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < 4; ++k) {
                const QRgb p = src.pixel(2 * x + k % 2, 2 * y + k / 2);
                r += qRed(p), g += qGreen(p), b += qBlue(p), a += qAlpha(p);
            }
            out.setPixel(x, y, qRgba((r + 2) / 4, (g + 2) / 4, (b + 2) / 4, (a + 2) / 4));
        }
    }
    return out.convertToFormat(QImage::Format_ARGB32);
}

// The icon at \a size pixels (16, 32, 48, 64 or 128), from the 32 pixel
// picture; a null image at any other size.
QImage iconAt(const QImage &picture, int size)
{
    switch (size) {
    case 16: return halve(picture);
    case 32: return picture;
    case 48: return halve(scale3x(picture));
    case 64: return scale2x(picture);
    case 128: return scale2x(scale2x(picture));
    default: return {};
    }
}

constexpr std::array IcoSizes { 16, 32, 48 };

/*!
    A Windows icon file with one 32-bit image for each of IcoSizes: the
    directory, then each image as a bottom-up BGRA bitmap (its header gives
    twice the height) followed by its 1-bit mask, set where transparent.
*/
bool writeIco(QIODevice &device, const QImage &picture)
{
    QDataStream out(&device);
    out.setByteOrder(QDataStream::LittleEndian);
    constexpr quint32 DirectorySize = 6, EntrySize = 16, BitmapHeaderSize = 40;
    out << quint16(0) << quint16(1) << quint16(IcoSizes.size());

    std::vector<QImage> images;
    quint32 offset = DirectorySize + EntrySize * quint32(IcoSizes.size());
    for (int size : IcoSizes) {
        images.push_back(iconAt(picture, size));
        const quint32 maskRow = quint32((size + 31) / 32 * 4);
        const quint32 bytes = BitmapHeaderSize + quint32(size * size * 4) + maskRow * quint32(size);
        out << quint8(size) << quint8(size) << quint8(0) << quint8(0) // no palette
            << quint16(1) << quint16(32) << bytes << offset;
        offset += bytes;
    }
    for (const QImage &image : images) {
        const int size = image.width();
        out << BitmapHeaderSize << qint32(size) << qint32(2 * size) << quint16(1) << quint16(32)
            << quint32(0) << quint32(0) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
        for (int y = size - 1; y >= 0; --y) {
            for (int x = 0; x < size; ++x) {
                const QRgb p = image.pixel(x, y);
                out << quint8(qBlue(p)) << quint8(qGreen(p)) << quint8(qRed(p)) << quint8(qAlpha(p));
            }
        }
        for (int y = size - 1; y >= 0; --y) {
            QByteArray row((size + 31) / 32 * 4, '\0');
            for (int x = 0; x < size; ++x) {
                if (qAlpha(image.pixel(x, y)) == 0)
                    row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
            }
            out.writeRawData(row.constData(), int(row.size()));
        }
    }
    return out.status() == QDataStream::Ok;
}

int fail(const QString &what)
{
    std::fprintf(stderr, "makeicons: %s\n", qPrintable(what));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool ico = args.size() == 4 && args[2] == u"--ico";
    if (!ico && args.size() < 5) {
        std::fputs("usage: makeicons XPM NAME DIR SIZE... | makeicons XPM --ico FILE\n", stderr);
        return 2;
    }
    const QImage picture = QImage(args[1]).convertToFormat(QImage::Format_ARGB32);
    if (picture.size() != QSize(32, 32))
        return fail(QStringLiteral("%1 is not a 32 x 32 picture").arg(args[1]));

    if (ico) {
        QFile file(args[3]);
        if (!file.open(QIODevice::WriteOnly) || !writeIco(file, picture))
            return fail(QStringLiteral("cannot write %1").arg(args[3]));
        return 0;
    }

    const QDir dir(args[3]);
    for (const QString &arg : args.mid(4)) {
        const QImage icon = iconAt(picture, arg.toInt());
        if (icon.isNull())
            return fail(QStringLiteral("no icon at %1 pixels").arg(arg));
        const QString sub = QStringLiteral("%1x%1/apps").arg(arg);
        const QString file = dir.filePath(sub + QLatin1Char('/') + args[2] + u".png"_s);
        if (!dir.mkpath(sub) || !icon.save(file, "PNG"))
            return fail(QStringLiteral("cannot write %1").arg(file));
    }
    return 0;
}
