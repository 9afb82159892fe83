// Colours as the windows' design and the pixel read-back speak them.
#pragma once

#include <QColor>
#include <QRgb>

#include <cstdint>

namespace tk {

/*!
    A 24-bit colour packed as 0x00BBGGRR, red in the low byte.

    Qt's QRgb is 0xAARRGGBB, so the same number means another colour there;
    the two meet only through fromQRgb() and toQRgb(), never by conversion.
    A value with bit 31 set is a system colour (the platform's button face,
    button text and so on), resolved against the palette when drawn.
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
    static constexpr Colour fromQRgb(QRgb c) { return rgb(qRed(c), qGreen(c), qBlue(c)); }

    //! The value a read-back gives outside the drawing area: no colour at all.
    static constexpr Colour none() { return Colour(0xffffffffu); }

    enum class System : std::uint8_t { WindowBackground = 5, WindowText = 8,
                                       ButtonFace = 15, ButtonText = 18 };
    static constexpr Colour system(System which)
    {
        return Colour(0x80000000u | std::uint32_t(which));
    }

    constexpr std::uint32_t packed() const { return m_packed; }
    constexpr bool isRgb() const { return m_packed <= 0x00ffffffu; }
    constexpr bool isSystem() const { return (m_packed & 0xff000000u) == 0x80000000u; }
    constexpr int red() const { return int(m_packed & 0xff); }
    constexpr int green() const { return int(m_packed >> 8 & 0xff); }
    constexpr int blue() const { return int(m_packed >> 16 & 0xff); }

    //! Only for RGB colours; system colours are resolved by the toolkit.
    constexpr QRgb toQRgb() const { return qRgb(red(), green(), blue()); }

    constexpr bool operator==(const Colour &) const = default;

private:
    std::uint32_t m_packed = 0;
};

} // namespace tk
