// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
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
    // where they end: two digits a step from a table, inline, for the loops above.
    static char* putDecimal(char* at, uint64_t value)
    {
        char digits[20];
        char* start = digits + sizeof digits;
        while (value >= 100) {
            const auto pair = std::size_t(value % 100) * 2;
            value /= 100;
            *--start = DigitPairs[pair + 1];
            *--start = DigitPairs[pair];
        }
        if (value >= 10) {
            *--start = DigitPairs[value * 2 + 1];
            *--start = DigitPairs[value * 2];
        } else {
            *--start = char('0' + value);
        }
        const auto length = std::size_t(digits + sizeof digits - start);
        std::memcpy(at, start, length);
        return at + length;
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
