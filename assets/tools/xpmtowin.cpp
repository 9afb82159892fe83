// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Makes the Windows build's icon and pointer files from the pictures in
// assets/, with nothing but the standard library, so that a cross build
// needs no Qt for the host:
//   xpmtowin --ico XPM FILE        an icon with the picture as one 32-bit image
//   xpmtowin --cur X Y XPM FILE    a pointer, its hotspot at (X, Y)
// The picture is an XPM whose colours are "None" or "#RRGGBB". Each file
// holds one image: a bottom-up BGRA bitmap whose header gives twice the
// height, followed by its 1-bit mask, set where the picture is transparent.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0xAARRGGBB, rows top first
};

// The quoted strings of the file, in order: values, colours, then the rows.
std::vector<std::string> quotedStrings(std::istream &in)
{
    std::vector<std::string> out;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bool inComment = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (inComment) {
            if (text.compare(i, 2, "*/") == 0) {
                inComment = false;
                ++i;
            }
        } else if (text.compare(i, 2, "/*") == 0) {
            inComment = true;
            ++i;
        } else if (text[i] == '"') {
            const std::size_t end = text.find('"', i + 1);
            if (end == std::string::npos)
                break;
            out.push_back(text.substr(i + 1, end - i - 1));
            i = end;
        }
    }
    return out;
}

std::optional<std::uint32_t> colourOf(const std::string &value)
{
    if (value == "None" || value == "none")
        return 0u;
    if (value.size() == 7 && value[0] == '#') {
        try {
            return 0xff000000u | std::uint32_t(std::stoul(value.substr(1), nullptr, 16));
        } catch (const std::exception &) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<Picture> readXpm(const std::string &file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    const std::vector<std::string> strings = quotedStrings(in);
    if (strings.empty())
        return std::nullopt;
    Picture picture;
    int colours = 0, cpp = 0;
    std::istringstream values(strings[0]);
    if (!(values >> picture.width >> picture.height >> colours >> cpp) || cpp < 1
        || strings.size() != std::size_t(1 + colours + picture.height))
        return std::nullopt;

    std::map<std::string, std::uint32_t> table;
    for (int c = 0; c < colours; ++c) {
        const std::string &line = strings[std::size_t(1 + c)];
        std::istringstream keys(line.substr(std::size_t(cpp)));
        std::string key, value;
        std::optional<std::uint32_t> colour;
        while (keys >> key >> value) {
            if (key == "c")
                colour = colourOf(value);
        }
        if (!colour)
            return std::nullopt;
        table[line.substr(0, std::size_t(cpp))] = *colour;
    }
    for (int y = 0; y < picture.height; ++y) {
        const std::string &row = strings[std::size_t(1 + colours + y)];
        if (row.size() != std::size_t(picture.width * cpp))
            return std::nullopt;
        for (int x = 0; x < picture.width; ++x) {
            const auto it = table.find(row.substr(std::size_t(x * cpp), std::size_t(cpp)));
            if (it == table.end())
                return std::nullopt;
            picture.pixels.push_back(it->second);
        }
    }
    return picture;
}

void put16(std::string &out, unsigned v)
{
    out += char(v & 0xff);
    out += char(v >> 8 & 0xff);
}

void put32(std::string &out, std::uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// An icon (type 1) or pointer (type 2) file; a pointer's entry gives its
// hotspot where an icon's gives planes and bits per pixel.
std::string iconFile(const Picture &p, unsigned type, unsigned hotX, unsigned hotY)
{
    const unsigned maskRow = unsigned(p.width + 31) / 32 * 4;
    const std::uint32_t bytes = 40 + std::uint32_t(p.width * p.height * 4) + maskRow * unsigned(p.height);
    std::string out;
    put16(out, 0);
    put16(out, type);
    put16(out, 1);
    out += char(p.width >= 256 ? 0 : p.width);
    out += char(p.height >= 256 ? 0 : p.height);
    out += char(0); // no palette
    out += char(0);
    put16(out, type == 1 ? 1 : hotX);
    put16(out, type == 1 ? 32 : hotY);
    put32(out, bytes);
    put32(out, 6 + 16);

    put32(out, 40);
    put32(out, std::uint32_t(p.width));
    put32(out, std::uint32_t(2 * p.height));
    put16(out, 1);
    put16(out, 32);
    for (int i = 0; i < 6; ++i)
        put32(out, 0);
    for (int y = p.height - 1; y >= 0; --y) {
        for (int x = 0; x < p.width; ++x)
            put32(out, p.pixels[std::size_t(y * p.width + x)]); // B, G, R, A in memory
    }
    for (int y = p.height - 1; y >= 0; --y) {
        std::string row(maskRow, '\0');
        for (int x = 0; x < p.width; ++x) {
            if ((p.pixels[std::size_t(y * p.width + x)] >> 24) == 0)
                row[std::size_t(x / 8)] = char(row[std::size_t(x / 8)] | (0x80 >> (x % 8)));
        }
        out += row;
    }
    return out;
}

int usage()
{
    std::cerr << "usage: xpmtowin --ico XPM FILE | xpmtowin --cur X Y XPM FILE\n";
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    unsigned type = 0, hotX = 0, hotY = 0;
    std::string xpm, file;
    if (args.size() == 3 && args[0] == "--ico") {
        type = 1;
        xpm = args[1];
        file = args[2];
    } else if (args.size() == 5 && args[0] == "--cur") {
        type = 2;
        try {
            hotX = unsigned(std::stoul(args[1]));
            hotY = unsigned(std::stoul(args[2]));
        } catch (const std::exception &) {
            return usage();
        }
        xpm = args[3];
        file = args[4];
    } else {
        return usage();
    }

    const std::optional<Picture> picture = readXpm(xpm);
    if (!picture) {
        std::cerr << "xpmtowin: " << xpm << " is not an XPM picture with #RRGGBB colours\n";
        return 1;
    }
    if (type == 2 && (hotX >= unsigned(picture->width) || hotY >= unsigned(picture->height))) {
        std::cerr << "xpmtowin: the hotspot lies outside " << xpm << "\n";
        return 1;
    }
    std::ofstream out(file, std::ios::binary);
    out << iconFile(*picture, type, hotX, hotY);
    out.close();
    if (!out) {
        std::cerr << "xpmtowin: cannot write " << file << "\n";
        return 1;
    }
    return 0;
}
