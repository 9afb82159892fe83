// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Colours, units, text and checked arithmetic: the toolkit's value types.
#include "toolkit/colour.h"
#include "toolkit/error.h"
#include "toolkit/text.h"
#include "toolkit/units.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

using tk::Colour;

namespace {

// One colour in two forms. packed keeps red in the low byte and blue in the high byte, as the rows
// show (field blue is 0xFF0000), while r, g and b are the separate channel values.
struct Packing
{
    const char *name;
    std::uint32_t packed;
    int r, g, b;
};

constexpr Packing Packings[] = {
    { "field blue", 0xFF0000u, 0, 0, 255 },
    { "red", 0x0000FFu, 255, 0, 0 },
    { "green", 0x00FF00u, 0, 255, 0 },
    { "pale yellow", 0xC0FFFFu, 255, 255, 192 },
    { "pale pink", 0xFFC0FFu, 255, 192, 255 },
};

TEST(Colour, Packing)
{
    for (const Packing &p : Packings) {
        SCOPED_TRACE(p.name);
        const Colour c(p.packed);
        EXPECT_EQ(Colour::rgb(p.r, p.g, p.b), c);
        EXPECT_EQ(c.red(), p.r);
        EXPECT_EQ(c.green(), p.g);
        EXPECT_EQ(c.blue(), p.b);
        // A pixel has 0xff in its top byte, then red, green and blue from high to low, the reverse
        // of the packed order. For pale yellow, packed 0xC0FFFF becomes pixel 0xFFFFFFC0.
        const tk::Rgb32 pixel = 0xff000000u | tk::Rgb32(p.r) << 16 | tk::Rgb32(p.g) << 8 | tk::Rgb32(p.b);
        EXPECT_EQ(c.toRgb32(), pixel);
        EXPECT_EQ(Colour::fromRgb32(pixel), c);
        EXPECT_TRUE(c.isRgb()) << "a packed RGB value counts as a colour";
    }
}

TEST(Colour, IsNotAPixel)
{
    // The same number is red packed and blue as a pixel.
    const Colour red(0x0000FF);
    EXPECT_EQ(red.toRgb32(), 0xFFFF0000u);
    EXPECT_EQ(Colour::fromRgb32(0xFF0000FFu), Colour(0xFF0000));
    // A pixel's top byte never leaks into the packed value.
    EXPECT_EQ(Colour::fromRgb32(0x00010203u).packed(), 0x030201u);
}

TEST(Colour, SpecialColours)
{
    EXPECT_FALSE(Colour::none().isRgb()) << "no colour must not equal any RGB value";
    EXPECT_FALSE(Colour::none().isSystem()) << "no colour is not a system colour either";
    const Colour face = Colour::system(Colour::System::ButtonFace);
    EXPECT_TRUE(face.isSystem());
    EXPECT_FALSE(face.isRgb());
    // The packed values of the system colours are checked exactly, so any change to how they are
    // encoded shows up here.
    EXPECT_EQ(face.packed(), 0x8000000Fu);
    EXPECT_EQ(face.systemColour(), Colour::System::ButtonFace);
    EXPECT_EQ(Colour::system(Colour::System::ButtonText).packed(), 0x80000012u);
    EXPECT_EQ(Colour::system(Colour::System::ButtonShadow).packed(), 0x80000010u);
    EXPECT_EQ(Colour::system(Colour::System::ButtonHighlight).packed(), 0x80000014u);
}

struct TwipsCase
{
    const char *name;
    int twipsPerPixel, twips, pixels;
};

constexpr TwipsCase TwipsCases[] = {
    { "96 dpi start label left", 15, 5655, 377 },
    { "96 dpi client width", 15, 9720, 648 },
    { "96 dpi client height", 15, 8040, 536 },
    { "96 dpi target size", 15, 135, 9 },
    { "120 dpi start label left", 12, 5655, 471 },
    { "120 dpi client width", 12, 9720, 810 },
    { "120 dpi target size", 12, 135, 11 },
    { "120 dpi goal size", 12, 270, 23 },
};

TEST(Units, PixelsFromTwips)
{
    for (const TwipsCase &c : TwipsCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tk::Units(c.twipsPerPixel).pixels(c.twips), c.pixels);
    }
}

struct RoundTrip
{
    const char *name;
    int twipsPerPixel, twipsPerUnit, extent;
};

// A row and a column of the game window, in points and in twips.
constexpr RoundTrip RoundTrips[] = {
    { "points, 96 dpi, row", 15, tk::TwipsPerPoint, 648 },
    { "points, 96 dpi, column", 15, tk::TwipsPerPoint, 536 },
    { "points, 120 dpi, row", 12, tk::TwipsPerPoint, 810 },
    { "points, 120 dpi, column", 12, tk::TwipsPerPoint, 670 },
    { "points, 144 dpi, row", 10, tk::TwipsPerPoint, 972 },
    { "twips, 96 dpi, row", 15, tk::TwipsPerTwip, 648 },
};

TEST(Units, ScaleRoundTrip)
{
    for (const RoundTrip &c : RoundTrips) {
        SCOPED_TRACE(c.name);
        const tk::Units units(c.twipsPerPixel);
        // Every pixel from -2 through extent + 1 is converted to the scale and back again. The
        // round trip must therefore be exact for negative values and just past the window's edge,
        // not only inside it.
        for (int px = -2; px < c.extent + 2; ++px) {
            const double v = units.toScale(px, c.twipsPerUnit);
            ASSERT_EQ(units.toPixel(v, c.twipsPerUnit), px) << "via " << v;
        }
    }
}

TEST(Units, ForDpi)
{
    // Each expected value equals 1440 divided by the dpi, as 1440 / 120 = 12.
    EXPECT_EQ(tk::Units::forDpi(96).twipsPerPixel(), 15);
    EXPECT_EQ(tk::Units::forDpi(120).twipsPerPixel(), 12);
    EXPECT_EQ(tk::Units::forDpi(144).twipsPerPixel(), 10);
}

struct Addition
{
    const char *name;
    int a, b;
    bool overflows;
};

// Sums are checked against the std::int16_t range of -32768 to 32767. 32766 + 1 lands exactly on
// the top and is allowed, while 32767 + 1 and -32768 - 1 leave the range and must throw.
constexpr Addition Additions[] = {
    { "stage advance", 19, 1, false },
    { "back one", 20, -1, false },
    { "to the top", 32766, 1, false },
    { "past the top", 32767, 1, true },
    { "past the bottom", -32768, -1, true },
};

TEST(Arithmetic, Add16)
{
    for (const Addition &c : Additions) {
        SCOPED_TRACE(c.name);
        if (c.overflows) {
            try {
                // If add16 returns normally, ADD_FAILURE records a failure without ending the
                // loop. A thrown tk::Error is caught and its code and message are checked. Any
                // other exception type escapes to the test framework.
                tk::add16(std::int16_t(c.a), c.b);
                ADD_FAILURE() << "an overflow must raise";
            } catch (const tk::Error &e) {
                EXPECT_EQ(e.code(), tk::Error::Overflow);
                EXPECT_STREQ(e.what(), "Overflow");
            }
        } else {
            EXPECT_EQ(int(tk::add16(std::int16_t(c.a), c.b)), c.a + c.b);
        }
    }
}

TEST(Text, Utf8RoundTrip)
{
    // The texts include the empty string, a CR LF pair and a character outside the basic plane,
    // which UTF-16 stores as a surrogate pair.
    const tk::String texts[] = { u"", u"   Старт игры", u"a\r\nb", u"ёЁ №", u"\U0001F600 emoji" };
    for (const tk::String &t : texts)
        EXPECT_EQ(tk::fromUtf8(tk::toUtf8(t)), t);
    EXPECT_EQ(tk::toUtf8(u"Зигун"), "\xD0\x97\xD0\xB8\xD0\xB3\xD1\x83\xD0\xBD");
}

// One decoding case: name labels the test, bytes is the UTF-8 input, and decoded is the expected
// UTF-16 result.
struct Utf8Case
{
    const char *name;
    std::string_view bytes;
    std::u16string_view decoded;
};

// Every ill-formed part becomes one U+FFFD, the longest beginning that could
// still have become a character, and the text after it decodes as usual.
constexpr Utf8Case InvalidUtf8[] = {
    { "lead FF", "a\xFF" "b", u"a\uFFFDb" },
    { "lead FE", "\xFE" "b", u"\uFFFDb" },
    { "lead F8, was taken for three bytes", "\xF8\x80\x80", u"\uFFFD\uFFFD\uFFFD" },
    { "lead FF before continuations", "\xFF\xBF\xBF", u"\uFFFD\uFFFD\uFFFD" },
    { "lead F5, past U+10FFFF", "\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD" },
    { "lead C0", "\xC0\xAF" "x", u"\uFFFD\uFFFDx" },
    { "lead C1", "\xC1\xBF", u"\uFFFD\uFFFD" },
    { "stray continuation", "a\x80" "b", u"a\uFFFDb" },
    { "two stray continuations", "\xBF\x80", u"\uFFFD\uFFFD" },
    { "two-byte cut off at the end", "\xD0", u"\uFFFD" },
    { "two-byte cut off by ASCII", "\xD0" "a", u"\uFFFDa" },
    { "three-byte cut off after two", "\xE2\x82" "a", u"\uFFFDa" },
    { "three-byte cut off at the end", "a\xE2\x82", u"a\uFFFD" },
    { "four-byte cut off after three", "\xF0\x9F\x98" "a", u"\uFFFDa" },
    { "four-byte cut off by a new lead", "\xF0\x9F\xD0\x97", u"\uFFFD\u0417" },
    { "overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD" },
    { "overlong four-byte", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD" },
    { "surrogate D800", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD" },
    { "surrogate DFFF", "\xED\xBF\xBF" "a", u"\uFFFD\uFFFD\uFFFDa" },
    { "past U+10FFFF after F4", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD" },
    { "lead and ASCII only", "\xE2" "ab", u"\uFFFDab" },
    { "valid after invalid", "\xFF\xD0\x97", u"\uFFFD\u0417" },
    // The edges of what is well formed decode as characters.
    { "U+007F", "\x7F", u"\u007F" },
    { "U+0080", "\xC2\x80", u"\u0080" },
    { "U+07FF", "\xDF\xBF", u"\u07FF" },
    { "U+0800", "\xE0\xA0\x80", u"\u0800" },
    { "U+D7FF", "\xED\x9F\xBF", u"\uD7FF" },
    { "U+E000", "\xEE\x80\x80", u"\uE000" },
    { "U+FFFF", "\xEF\xBF\xBF", u"\uFFFF" },
    { "U+10000", "\xF0\x90\x80\x80", u"\U00010000" },
    { "U+10FFFF", "\xF4\x8F\xBF\xBF", u"\U0010FFFF" },
};

// Lets the test framework print a parameter by its name rather than its raw bytes when a case
// fails.
void PrintTo(const Utf8Case &c, std::ostream *os)
{
    *os << c.name;
}

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case>
{
};

TEST_P(Utf8Decoding, EachIllFormedPartIsOneReplacementCharacter)
{
    const Utf8Case &c = GetParam();
    // Comparing the UTF-8 forms gives readable output when a case fails. The exact UTF-16
    // comparison that follows is still needed: a lone surrogate also encodes as U+FFFD (see the
    // test below), so a decoder that let one through would pass the first check.
    EXPECT_EQ(tk::toUtf8(tk::fromUtf8(c.bytes)), tk::toUtf8(c.decoded)) << c.name;
    EXPECT_TRUE(tk::fromUtf8(c.bytes) == c.decoded) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Text, Utf8Decoding, ::testing::ValuesIn(InvalidUtf8),
                         [](const ::testing::TestParamInfo<Utf8Case> &row) {
                             std::string name;
                             for (const char ch : std::string_view(row.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST(Text, LoneSurrogateBecomesReplacementCharacterInUtf8)
{
    // An unpaired high surrogate has no UTF-8 form of its own, so it is written as the three bytes
    // of U+FFFD.
    EXPECT_EQ(tk::toUtf8(tk::String(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Text, Number)
{
    EXPECT_EQ(tk::number(20), tk::String(u"20"));
    EXPECT_EQ(tk::number(-1), tk::String(u"-1"));
}

} // namespace
