// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Colours as the windows' design and the pixel read-back speak them.
#pragma once

#include <cstdint>

namespace tk {

//! A pixel of the picture: 0xFFRRGGBB, as 32-bit pictures hold it in memory.
using Rgb32 = std::uint32_t;

/*!
    A 24-bit colour packed as 0x00BBGGRR, red in the low byte.

    A picture's pixel is 0xFFRRGGBB, so the same number means another colour
    there; the two meet only through fromRgb32() and toRgb32(). A value with
    bit 31 set is a system colour (the platform's button face, button text
    and so on), resolved by the platform when drawn.
*/
class Colour
{
public:
    constexpr Colour() = default;
    constexpr explicit Colour(std::uint32_t packed) : m_packed(packed) { }

    static constexpr Colour rgb(int r, int g, int b)
    {
        return Colour(std::uint32_t(r & 0xff) | std::uint32_t(g & 0xff) << 8
                      | std::uint32_t(b & 0xff) << 16);
    }
    static constexpr Colour fromRgb32(Rgb32 c) { return rgb(int(c >> 16), int(c >> 8), int(c)); }

    //! The value a read-back gives outside the drawing area: no colour at all.
    static constexpr Colour none() { return Colour(0xffffffffu); }

    //! The platform's colours, by their classic numbers.
    enum class System : std::uint8_t {
        WindowBackground = 5, WindowText = 8, ButtonFace = 15, ButtonShadow = 16,
        ButtonText = 18, ButtonHighlight = 20, DarkShadow = 21, ButtonLight = 22,
    };
    static constexpr Colour system(System which)
    {
        return Colour(0x80000000u | std::uint32_t(which));
    }

    constexpr std::uint32_t packed() const { return m_packed; }
    constexpr bool isRgb() const { return m_packed <= 0x00ffffffu; }
    constexpr bool isSystem() const { return (m_packed & 0xff000000u) == 0x80000000u; }
    constexpr System systemColour() const { return System(m_packed & 0xff); }
    constexpr int red() const { return int(m_packed & 0xff); }
    constexpr int green() const { return int(m_packed >> 8 & 0xff); }
    constexpr int blue() const { return int(m_packed >> 16 & 0xff); }

    //! Only for RGB colours; system colours are resolved by the platform.
    constexpr Rgb32 toRgb32() const
    {
        return 0xff000000u | Rgb32(red()) << 16 | Rgb32(green()) << 8 | Rgb32(blue());
    }

    constexpr bool operator==(const Colour &) const = default;

private:
    std::uint32_t m_packed = 0;
};

} // namespace tk
