// SPDX-License-Identifier: MIT

#include "Value.h"

#include <cmath>
#include <cstdlib>
#include <numeric>

namespace {

using Wide = __int128;

// Refuses INT64_MIN as well, so that a part that passes can be negated in 64 bits without
// overflow.
bool fits64(Wide value)
{
    return value >= Wide(INT64_MIN) + 1 && value <= Wide(INT64_MAX);
}

// Euclid's algorithm on the magnitudes, so the result is never negative: 12 and 18 go through (18,
// 12), (12, 6) and (6, 0) to give 6. With a zero numerator it yields the denominator, which turns
// zero into 0/1.
Wide gcdOf(Wide a, Wide b)
{
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    while (b != 0) {
        const Wide rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

// A fraction from 128-bit parts, a real once it no longer fits in 64 bits.
Value reduced(Wide numerator, Wide denominator)
{
    // The sign moves to the numerator, because comparing and rounding multiply by the denominator
    // and count on it being positive.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const Wide divisor = gcdOf(numerator, denominator);
    if (divisor > 1) {
        numerator /= divisor;
        denominator /= divisor;
    }
    // Tested after reducing, so a fraction turns real only if its lowest terms are too large, not
    // because an intermediate product was.
    if (fits64(numerator) && fits64(denominator)) {
        return Value::fraction(int64_t(numerator), int64_t(denominator));
    }
    return Value::real(double(numerator) / double(denominator));
}

Wide floorDivide(Wide numerator, Wide denominator)
{
    Wide quotient = numerator / denominator;
    // Integer division truncates toward zero, so a negative quotient with a remainder is one too
    // high: -7 / 2 gives -3 and becomes -4.
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) {
        --quotient;
    }
    return quotient;
}

} // namespace

Value Value::fraction(int64_t numerator, int64_t denominator)
{
    Value value;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    // For a zero numerator the divisor is the denominator itself, so 0/5 is stored as 0/1 and
    // equals any other exact zero.
    const int64_t divisor = std::gcd(numerator, denominator);
    value.m_numerator = divisor > 1 ? numerator / divisor : numerator;
    value.m_denominator = divisor > 1 ? denominator / divisor : denominator;
    return value;
}

Value Value::real(double value)
{
    Value result;
    result.m_exact = false;
    result.m_real = value;
    return result;
}

double Value::toDouble() const
{
    return m_exact ? double(m_numerator) / double(m_denominator) : m_real;
}

int64_t Value::hundredths() const
{
    if (!m_exact) {
        return int64_t(std::llround(m_real * 100.0));
    }
    const Wide scaled = Wide(m_numerator) * 100;
    const Wide twice = scaled * 2;
    const Wide denominator = Wide(m_denominator) * 2;
    // Half away from zero: floor((2x + d) / 2d) for x >= 0, and its mirror below.
    if (scaled >= 0) {
        // 5/3 gives scaled 500 and twice 1000, then (1000 + 3) / 6 floors to 167, shown as 1.67.
        return int64_t(floorDivide(twice + m_denominator, denominator));
    }
    return -int64_t(floorDivide(-twice + m_denominator, denominator));
}

std::string Value::text() const
{
    const int64_t value = hundredths();
    const int64_t magnitude = value < 0 ? -value : value;
    // The sign comes from the whole value: for -13 hundredths the part before the point is 0 and
    // would lose the minus.
    std::string text = (value < 0 ? "-" : "") + std::to_string(magnitude / 100);
    const int64_t cents = magnitude % 100;
    if (cents != 0) {
        text += '.';
        text += char('0' + cents / 10);
        // A trailing zero is dropped but a leading one kept: 750 becomes 7.5, 705 becomes 7.05.
        if (cents % 10 != 0) {
            text += char('0' + cents % 10);
        }
    }
    return text;
}

Value operator+(const Value& a, const Value& b)
{
    if (!a.m_exact || !b.m_exact) {
        return Value::real(a.toDouble() + b.toDouble());
    }
    if (a.m_denominator == 1 && b.m_denominator == 1) {
        return reduced(Wide(a.m_numerator) + b.m_numerator, 1);
    }
    // Each product stays below 2^126 in magnitude, so their sum still fits in a Wide.
    return reduced(Wide(a.m_numerator) * b.m_denominator + Wide(b.m_numerator) * a.m_denominator,
                   Wide(a.m_denominator) * b.m_denominator);
}

Value Value::operator-() const
{
    if (!m_exact) {
        return real(-m_real);
    }
    return reduced(-Wide(m_numerator), m_denominator);
}

Value operator-(const Value& a, const Value& b)
{
    return a + -b;
}

Value operator*(const Value& a, const Value& b)
{
    if (!a.m_exact || !b.m_exact) {
        return Value::real(a.toDouble() * b.toDouble());
    }
    return reduced(Wide(a.m_numerator) * b.m_numerator, Wide(a.m_denominator) * b.m_denominator);
}

Value operator/(const Value& a, const Value& b)
{
    if (!a.m_exact || !b.m_exact) {
        return Value::real(a.toDouble() / b.toDouble());
    }
    // Multiplies by the reciprocal; a negative b leaves the denominator negative until reduced
    // turns it: 1/2 by -3/4 gives 4/-6, then -2/3.
    return reduced(Wide(a.m_numerator) * b.m_denominator, Wide(a.m_denominator) * b.m_numerator);
}

Value operator%(const Value& a, const Value& b)
{
    if (!a.m_exact || !b.m_exact) {
        const double divisor = b.toDouble();
        return Value::real(a.toDouble() - divisor * std::floor(a.toDouble() / divisor));
    }
    // 15/2 % 2 stays exact: the quotient 15/4 floors to 3, and 15/2 - 6 leaves 3/2.
    return a - b * (a / b).floor();
}

Value Value::power(const Value& exponent) const
{
    // The bound keeps the loop to 64 multiplications; larger or fractional exponents go through
    // std::pow and come back real.
    if (m_exact && exponent.isInteger() && exponent.m_numerator >= -64 &&
        exponent.m_numerator <= 64) {
        Value result = integer(1);
        // A negative exponent inverts the base once, up front: 2/3 to the power -2 becomes 3/2 *
        // 3/2 = 9/4.
        const Value base = exponent.m_numerator < 0 ? integer(1) / *this : *this;
        for (int64_t step = std::llabs(exponent.m_numerator); step > 0; --step) {
            result = result * base;
        }
        return result;
    }
    return real(std::pow(toDouble(), exponent.toDouble()));
}

Value Value::floor() const
{
    if (!m_exact) {
        return real(std::floor(m_real));
    }
    return integer(int64_t(floorDivide(m_numerator, m_denominator)));
}

Value Value::ceil() const
{
    // Mirrors floor: 7/2 becomes -7/2, floors to -4 and comes back as 4.
    return -(-*this).floor();
}

Value Value::round() const
{
    if (!m_exact) {
        return real(std::round(m_real));
    }
    const Value half = fraction(1, 2);
    // Negative values are rounded as their mirror image: -5/2 plus a half would floor to -2, while
    // 5/2 plus a half gives 3 and so -3.
    return sign() < 0 ? -(-*this + half).floor() : (*this + half).floor();
}

int Value::sign() const
{
    if (!m_exact) {
        return m_real > 0 ? 1 : (m_real < 0 ? -1 : 0);
    }
    return m_numerator > 0 ? 1 : (m_numerator < 0 ? -1 : 0);
}

bool operator==(const Value& a, const Value& b)
{
    if (a.m_exact && b.m_exact) {
        // Comparing the parts is enough because both fractions are in lowest terms with the sign
        // in the numerator.
        return a.m_numerator == b.m_numerator && a.m_denominator == b.m_denominator;
    }
    return a.toDouble() == b.toDouble();
}

bool operator<(const Value& a, const Value& b)
{
    if (a.m_exact && b.m_exact) {
        // Cross-multiplying keeps the order since both denominators are positive: 1/3 < 1/2
        // because 1 * 2 < 1 * 3.
        return Wide(a.m_numerator) * b.m_denominator < Wide(b.m_numerator) * a.m_denominator;
    }
    return a.toDouble() < b.toDouble();
}
