// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The roll numbers of CSV, counted up as decimal text so that no number is divided: the last
// eight digits sit in one 64-bit word, a byte each, the units in the lowest byte, each byte the
// digit plus 0xF6, so that adding 1 carries from a 9 into the digit above by itself and only a
// byte the carry passed needs setting back to 0. The digits before the last eight are written
// out once every 10^8 rolls.
class RollNumbers
{
public:
    // Counts on from `last`, the number before the first one written.
    explicit RollNumbers(uint64_t last = 0);

    // Writes the next roll number; needs 24 bytes of room.
    char* putNext(char* at)
    {
        // Read into locals first: the stores of the text could otherwise be taken to change
        // them, and they would be read again from memory for every number.
        uint64_t digits = ++m_digits;
        if ((digits & 0xFF) == 0) {
            carry();
            digits = m_digits;
        }
        const std::size_t highLength = m_highLength;
        const unsigned lowShift = m_lowShift;
        const std::size_t lowLength = m_lowLength;
        if (highLength != 0) {
            std::memcpy(at, m_highText, sizeof m_highText);
            at += highLength;
        }
        // Most significant digit first, and the unused high bytes shifted away.
        const uint64_t text = __builtin_bswap64(digits - DigitsToText) >> lowShift;
        std::memcpy(at, &text, sizeof text);
        return at + lowLength;
    }

private:
    static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the digits are stored as bytes");

    static constexpr std::size_t LowDigits = 8;
    static constexpr uint64_t LowRolls = 100000000;
    static constexpr uint8_t ZeroByte = 0xF6;
    // From digit + 0xF6 to the digit's character in every byte, with no borrow between them.
    static constexpr uint64_t DigitsToText = 0xC6C6C6C6C6C6C6C6u;

    void carry();
    void setHigh(uint64_t high);
    void setLowLength(std::size_t length);

    uint64_t m_digits = 0;
    uint64_t m_high = 0;
    char m_highText[16] = {};
    std::size_t m_highLength = 0;
    std::size_t m_lowLength = 1;
    unsigned m_lowShift = 0;
};
