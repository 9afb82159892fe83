// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Texts joined from string literals at compile time.
#pragma once

#include "toolkit/text.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace help {

//! A text of N UTF-16 code units, made while compiling.
template <std::size_t N>
struct FixedText
{
    std::array<char16_t, N> units {};

    constexpr tk::StringView view() const { return tk::StringView(units.data(), N); }
    constexpr operator tk::StringView() const { return view(); }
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
