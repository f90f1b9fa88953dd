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

private:
    void drain();

    std::FILE* m_file;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_size = 0;
    int m_error = 0;
};
