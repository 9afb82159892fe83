// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The error that ends a running handler, and the checked 16-bit arithmetic
// that raises it.
#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace tk {

/*!
    Raised by a failing toolkit operation or an overflowing state field.
    It ends the running handler; the toolkit catches it where it dispatched
    the event and reports it.
*/
class Error : public std::runtime_error
{
public:
    enum Code { OperationFailed = 5, Overflow = 6, NoSuchElement = 340,
                InvalidPropertyValue = 380, CannotCreateObject = 429 };

    //! \a what in UTF-8.
    Error(Code code, const std::string &what) : std::runtime_error(what), m_code(code) { }
    Code code() const { return m_code; }

private:
    Code m_code;
};

//! a + b in 16-bit signed arithmetic; raises Error::Overflow past its range.
inline std::int16_t add16(std::int16_t a, int b)
{
    const int sum = int(a) + b;
    if (sum < std::numeric_limits<std::int16_t>::min()
        || sum > std::numeric_limits<std::int16_t>::max())
        throw Error(Error::Overflow, "Overflow");
    return std::int16_t(sum);
}

} // namespace tk
