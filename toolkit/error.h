// The error that ends a running handler, and the checked 16-bit arithmetic
// that raises it.
#pragma once

#include <QString>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace tk {

/*!
    Raised by a failing toolkit operation or an overflowing state field.
    It ends the running handler; the toolkit catches it where it dispatched
    the event and reports it.
*/
class Error : public std::runtime_error
{
public:
    enum Code { Overflow = 6, SubscriptOutOfRange = 9, InvalidPropertyValue = 380,
                NoSuchElement = 340, CannotCreateObject = 429, OperationFailed = 5 };

    Error(Code code, const QString &what)
        : std::runtime_error(what.toStdString()), m_code(code) { }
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
        throw Error(Error::Overflow, QStringLiteral("Overflow"));
    return std::int16_t(sum);
}

} // namespace tk
