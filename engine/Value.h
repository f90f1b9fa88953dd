// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>

// A number of the dice notation: an exact fraction (reduced, the denominator above zero) while
// only + - * / % and whole powers have made it, a real once sqrt, exp, log, sin, cos, tan or a
// fractional power has touched it, or a fraction outgrew 64 bits.
class Value
{
public:
    Value() = default;
    static Value integer(int64_t value) { return fraction(value, 1); }
    // denominator not 0
    static Value fraction(int64_t numerator, int64_t denominator);
    static Value real(double value);

    bool isExact() const { return m_exact; }
    bool isInteger() const { return m_exact && m_denominator == 1; }
    // Of an exact value only.
    int64_t numerator() const { return m_numerator; }
    int64_t denominator() const { return m_denominator; }
    double toDouble() const;

    // Rounded half away from zero to two decimals, as a total is shown: 7.5, 1.67, -0.13, 10.
    int64_t hundredths() const;
    std::string text() const;

    friend Value operator+(const Value& a, const Value& b);
    friend Value operator-(const Value& a, const Value& b);
    friend Value operator*(const Value& a, const Value& b);
    // b not zero
    friend Value operator/(const Value& a, const Value& b);
    Value operator-() const;
    // The floored remainder, with the divisor's sign: -7 % 3 = 2, 7 % -3 = -2. b not zero.
    friend Value operator%(const Value& a, const Value& b);
    Value power(const Value& exponent) const;
    Value floor() const;
    Value ceil() const;
    // Half away from zero.
    Value round() const;
    int sign() const;

    friend bool operator==(const Value& a, const Value& b);
    friend bool operator!=(const Value& a, const Value& b) { return !(a == b); }
    friend bool operator<(const Value& a, const Value& b);
    friend bool operator<=(const Value& a, const Value& b) { return !(b < a); }
    friend bool operator>(const Value& a, const Value& b) { return b < a; }
    friend bool operator>=(const Value& a, const Value& b) { return !(a < b); }

private:
    bool m_exact = true;
    int64_t m_numerator = 0;
    int64_t m_denominator = 1;
    double m_real = 0.0;
};
