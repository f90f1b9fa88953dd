// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

// Text out through one large buffer, written to a file whenever it fills. The first failed write
// is remembered and everything after it is dropped, so a writer can go on without checking each
// call and look once at the end of each piece of work.
class OutputStream
{
public:
    static constexpr std::size_t Capacity = std::size_t(1) << 20;
    // The most a number written by put() takes.
    static constexpr std::size_t LongestNumber = 32;

    explicit OutputStream(std::FILE* file);

    void put(std::string_view text);
    void put(char c);
    void put(int64_t value);
    void put(uint64_t value);
    // The shortest text that reads back as the same double.
    void put(double value);

    // Writes out what is buffered; false once any write has failed.
    bool flush();
    bool failed() const { return m_error != 0; }
    // The errno of the first failed write; 0 while none has failed.
    int error() const { return m_error; }

    // Room for `bytes` more (at most Capacity) at the returned pointer; advance() past what was
    // written there. For loops that write many numbers.
    char* room(std::size_t bytes)
    {
        if (m_size + bytes > Capacity) {
            drain();
        }
        return m_buffer.get() + m_size;
    }
    void advance(char* end) { m_size = std::size_t(end - m_buffer.get()); }

    // Writes the decimal digits of `value` at `at` (room for 20 digits and a sign) and returns
    // where they end: two digits a step from a table, from the last, inline, for the loops above.
    static char* putDecimal(char* at, uint64_t value)
    {
        // Most totals are small; these two take no division.
        if (value < 10) {
            *at = char('0' + value);
            return at + 1;
        }
        if (value < 100) {
            at[0] = DigitPairs[value * 2];
            at[1] = DigitPairs[value * 2 + 1];
            return at + 2;
        }
        char* const end = at + decimalLength(value);
        char* digit = end;
        while (value >= 100) {
            const auto pair = std::size_t(value % 100) * 2;
            value /= 100;
            *--digit = DigitPairs[pair + 1];
            *--digit = DigitPairs[pair];
        }
        if (value >= 10) {
            *--digit = DigitPairs[value * 2 + 1];
            *--digit = DigitPairs[value * 2];
        } else {
            *--digit = char('0' + value);
        }
        return end;
    }
    static char* putDecimal(char* at, int32_t value)
    {
        if (value < 0) {
            *at++ = '-';
            return putDecimal(at, uint64_t(0) - uint64_t(int64_t(value)));
        }
        return putDecimal(at, uint64_t(value));
    }

private:
    static int decimalLength(uint64_t value)
    {
        for (int length = 1;; length += 4) {
            if (value < 10) {
                return length;
            }
            if (value < 100) {
                return length + 1;
            }
            if (value < 1000) {
                return length + 2;
            }
            if (value < 10000) {
                return length + 3;
            }
            value /= 10000;
        }
    }

    static constexpr char DigitPairs[] = "00010203040506070809"
                                         "10111213141516171819"
                                         "20212223242526272829"
                                         "30313233343536373839"
                                         "40414243444546474849"
                                         "50515253545556575859"
                                         "60616263646566676869"
                                         "70717273747576777879"
                                         "80818283848586878889"
                                         "90919293949596979899";

    void drain();

    std::FILE* m_file;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_size = 0;
    int m_error = 0;
};
