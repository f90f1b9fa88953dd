// SPDX-License-Identifier: MIT

// The plain C way to write totals, for bench/pipe-speed.sh to hold torvane-roll's output
// against: each total's digits from a two-digit table into a buffer, one write(2) per MiB. It
// reads the totals (one per line, as torvane-roll's text writes them) first and times only the
// writing, the fastest of five runs, printed on stderr in milliseconds; with "once", it writes
// them once and times nothing.
//   pipe_reference text|csv|json TOTALS-FILE [once] >/dev/null
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <vector>

constexpr std::size_t BufferSize = 1 << 20;
constexpr int Runs = 5;

namespace {

const char pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233"
                     "34353637383940414243444546474849505152535455565758596061626364656667"
                     "6869707172737475767778798081828384858687888990919293949596979899";

char buffer[BufferSize + 64];
size_t used;

void flush(void)
{
    if (used > 0 && write(1, buffer, used) != ssize_t(used)) {
        exit(1);
    }
    used = 0;
}

void put(const char* text, size_t length)
{
    memcpy(buffer + used, text, length);
    used += length;
}

// A number below 10^10 in decimal.
void putNumber(uint64_t number)
{
    if (number < 100) {
        // Both digits copied, the leading zero of one digit then written over.
        const std::size_t one = number < 10 ? 1 : 0;
        memcpy(buffer + used, pairs + 2 * number + one, 2);
        used += 2 - one;
        return;
    }
    char digits[24];
    char* at = digits + sizeof digits;
    while (number >= 100) {
        at -= 2;
        memcpy(at, pairs + 2 * (number % 100), 2);
        number /= 100;
    }
    if (number >= 10) {
        at -= 2;
        memcpy(at, pairs + 2 * number, 2);
    } else {
        *--at = char('0' + number);
    }
    put(at, size_t(digits + sizeof digits - at));
}

void writeAll(const char* format, const int32_t* totals, size_t count)
{
    const int csv = strcmp(format, "csv") == 0;
    const int json = strcmp(format, "json") == 0;
    if (csv) {
        put("roll,total\n", 11);
    } else if (json) {
        put("{\"totals\":[", 11);
    }
    for (size_t roll = 0; roll < count; ++roll) {
        if (csv) {
            putNumber(roll + 1);
            put(",", 1);
        } else if (json && roll > 0) {
            put(",", 1);
        }
        putNumber(uint64_t(totals[roll]));
        if (!json) {
            put("\n", 1);
        }
        if (used >= BufferSize) {
            flush();
        }
    }
    if (json) {
        put("]}\n", 3);
    }
    flush();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && !(argc == 4 && std::strcmp(argv[3], "once") == 0)) {
        fprintf(stderr, "usage: %s text|csv|json TOTALS-FILE [once]\n", argv[0]);
        return 2;
    }
    std::FILE* in = std::fopen(argv[2], "r");
    if (in == nullptr) {
        perror(argv[2]);
        return 1;
    }
    std::vector<int32_t> totals;
    long total = 0;
    while (std::fscanf(in, "%ld", &total) == 1) {
        totals.push_back(int32_t(total));
    }
    std::fclose(in);
    if (argc == 4) {
        writeAll(argv[1], totals.data(), totals.size());
        return 0;
    }
    double fastest = 1e30;
    for (int run = 0; run < Runs; ++run) {
        struct timespec start;
        struct timespec end;
        clock_gettime(CLOCK_MONOTONIC, &start);
        writeAll(argv[1], totals.data(), totals.size());
        clock_gettime(CLOCK_MONOTONIC, &end);
        const double ms =
            double(end.tv_sec - start.tv_sec) * 1e3 + double(end.tv_nsec - start.tv_nsec) / 1e6;
        fastest = ms < fastest ? ms : fastest;
    }
    fprintf(stderr, "%.1f\n", fastest);
    return 0;
}
