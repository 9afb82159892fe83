// Texts joined from string literals at compile time.
#pragma once

#include <QStringView>

#include <algorithm>
#include <array>
#include <cstddef>

namespace help {

//! A text of N UTF-16 code units, made while compiling.
template <std::size_t N>
struct FixedText
{
    std::array<char16_t, N> units {};

    constexpr QStringView view() const { return QStringView(units.data(), qsizetype(N)); }
    constexpr operator QStringView() const { return view(); }
};

//! The literals \a parts one after the other, without their terminating nulls.
template <std::size_t... N>
constexpr auto join(const char16_t (&...parts)[N])
{
    FixedText<((N - 1) + ...)> text;
    auto out = text.units.begin();
    ((out = std::copy_n(parts, N - 1, out)), ...);
    return text;
}

} // namespace help
