// SPDX-License-Identifier: MIT

#include "RollNumbers.h"

#include "OutputStream.h"

RollNumbers::RollNumbers(uint64_t last)
{
    uint64_t low = last % LowRolls;
    std::size_t length = 1;
    for (std::size_t digit = 0; digit < LowDigits; ++digit, low /= 10) {
        m_digits |= uint64_t(ZeroByte + low % 10) << (8 * digit);
        if (low % 10 != 0) {
            length = digit + 1;
        }
    }
    setHigh(last / LowRolls);
    if (m_high == 0) {
        setLowLength(length);
    }
}

void RollNumbers::carry()
{
    // Every byte the carry passed went from 9 to 0x00; it becomes a 0.
    std::size_t digit = 0;
    for (; digit < LowDigits && ((m_digits >> (8 * digit)) & 0xFF) == 0; ++digit) {
        m_digits |= uint64_t(ZeroByte) << (8 * digit);
    }
    if (digit == LowDigits) {
        // From 99999999 on: the carry left the word for the digits before it.
        setHigh(m_high + 1);
    } else if (m_high == 0 && digit >= m_lowLength) {
        setLowLength(digit + 1);
    }
}

void RollNumbers::setHigh(uint64_t high)
{
    m_high = high;
    if (high == 0) {
        return;
    }
    m_highLength = std::size_t(OutputStream::putDecimal(m_highText, high) - m_highText);
    // Below the digits before them, the last eight keep their zeros.
    setLowLength(LowDigits);
}

void RollNumbers::setLowLength(std::size_t length)
{
    m_lowLength = length;
    m_lowShift = unsigned(8 * (LowDigits - length));
}
