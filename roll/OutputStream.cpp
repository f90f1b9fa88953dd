// SPDX-License-Identifier: MIT

#include "OutputStream.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

OutputStream::OutputStream(std::FILE* file)
    : m_file(file)
    , m_buffer(new char[Capacity])
{}

void OutputStream::put(std::string_view text)
{
    // Text longer than the buffer goes in slices, so that room() is not asked for more than
    // Capacity.
    while (!text.empty()) {
        const std::size_t part = std::min(text.size(), Capacity);
        char* at = room(part);
        std::memcpy(at, text.data(), part);
        advance(at + part);
        text.remove_prefix(part);
    }
}

void OutputStream::put(char c)
{
    char* at = room(1);
    *at = c;
    advance(at + 1);
}

void OutputStream::put(int64_t value)
{
    char* at = room(LongestNumber);
    // to_chars returns the end of what it wrote, which is the new end of the buffer's content.
    advance(std::to_chars(at, at + LongestNumber, value).ptr);
}

void OutputStream::put(uint64_t value)
{
    char* at = room(LongestNumber);
    advance(std::to_chars(at, at + LongestNumber, value).ptr);
}

void OutputStream::put(double value)
{
    char* at = room(LongestNumber);
    advance(std::to_chars(at, at + LongestNumber, value).ptr);
}

bool OutputStream::flush()
{
    drain();
    // Skipped after an earlier error, so that m_error keeps the first cause.
    if (m_error == 0 && std::fflush(m_file) != 0) {
        m_error = errno != 0 ? errno : EIO;
    }
    return m_error == 0;
}

void OutputStream::drain()
{
    if (m_error == 0 && m_size != 0) {
        // Cleared so that an old errno is not taken for the cause of this write; if the write sets
        // none, EIO stands in.
        errno = 0;
        if (std::fwrite(m_buffer.get(), 1, m_size, m_file) != m_size) {
            m_error = errno != 0 ? errno : EIO;
        }
    }
    // Emptied after a failure too: later output is then dropped.
    m_size = 0;
}
