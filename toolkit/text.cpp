// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// UTF-16 and UTF-8.
#include "text.h"

namespace tk {

std::string toUtf8(StringView text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00
            && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | c >> 12);
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | c >> 18);
            out += char(0x80 | (c >> 12 & 0x3F));
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace {

// The bytes a sequence may continue with after its lead byte \a lead
// (Unicode's table of well-formed UTF-8): narrower after E0, ED, F0 and F4,
// which keeps out overlong forms, surrogates and code points past U+10FFFF.
struct Continuation
{
    unsigned char low = 0x80, high = 0xBF;
};

constexpr Continuation secondByte(unsigned char lead)
{
    switch (lead) {
    case 0xE0: return { 0xA0, 0xBF };
    case 0xED: return { 0x80, 0x9F };
    case 0xF0: return { 0x90, 0xBF };
    case 0xF4: return { 0x80, 0x8F };
    default: return {};
    }
}

// How many bytes follow \a lead in a sequence; -1 for a byte that begins none.
constexpr int trailing(unsigned char lead)
{
    if (lead < 0x80)
        return 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 1;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 2;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 3;
    return -1;
}

} // namespace

String fromUtf8(std::string_view text)
{
    String out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        const int extra = trailing(lead);
        if (extra < 0) {
            out += u'\uFFFD';
            continue;
        }
        char32_t c = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        // An ill-formed sequence is replaced by one U+FFFD for its longest
        // well-formed beginning, and decoding goes on at the byte that broke
        // it (the "maximal subpart" practice of Unicode and WHATWG).
        Continuation allowed = secondByte(lead);
        bool ok = true;
        for (int k = 0; k < extra; ++k) {
            if (i >= text.size()) {
                ok = false;
                break;
            }
            const auto next = static_cast<unsigned char>(text[i]);
            if (next < allowed.low || next > allowed.high) {
                ok = false;
                break;
            }
            c = c << 6 | (next & 0x3F);
            ++i;
            allowed = {};
        }
        if (!ok) {
            out += u'\uFFFD';
            continue;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

String number(long value)
{
    const std::string digits = std::to_string(value);
    return String(digits.begin(), digits.end());
}

} // namespace tk
