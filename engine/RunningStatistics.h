// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The figures of a stream of totals that may be far too long to keep, in memory that does not
// grow with it. Everything but the median is exact after one pass. The median comes from a count
// of totals per bucket of the possible totals: a bucket per total when there are at most
// BucketCount possible totals, and the median is then exact after that pass too; otherwise a
// second pass over the same totals counts, per total, those in the one or two buckets that hold
// the middle, which makes it exact as well.
class RunningStatistics
{
public:
    static constexpr std::size_t BucketCount = std::size_t(1) << 20;

    struct Figures
    {
        uint64_t count = 0;
        int64_t sum = 0;
        double mean = 0.0;
        // The middle total, or the mean of the two middle ones for an even count.
        double median = 0.0;
        // Of these totals, not an estimate for others: the root of the mean squared deviation.
        double standardDeviation = 0.0;
        int32_t lowest = 0;
        int32_t highest = 0;
        // The total that occurs most often, the lowest of them on a tie. Always exact with a
        // bucket per total; otherwise the second pass counts the totals of the buckets that
        // hold most, and it is exact when it occurs at least as often as any other bucket holds.
        int32_t mostFrequent = 0;
        bool mostFrequentExact = true;
    };

    // Every total added lies from lowestPossible to highestPossible, which are 32-bit numbers.
    RunningStatistics(int64_t lowestPossible, int64_t highestPossible);

    void add(const std::vector<int32_t>& totals);

    // Whether the median needs the same totals once more, through addAgain(), before figures().
    bool needsSecondPass() const;
    void addAgain(const std::vector<int32_t>& totals);

    // All zero for no totals.
    Figures figures() const;

private:
    // A total of a given rank, counted in one bucket on the second pass.
    struct Middle
    {
        uint64_t rank;
        std::size_t bucket;
        uint64_t below; // totals in the buckets before it
        std::vector<uint32_t> counts;
    };

    struct Located
    {
        std::size_t bucket;
        uint64_t below;
    };

    // Ranks from 0 of the lower and the upper middle total; the same one for an odd count.
    std::array<uint64_t, 2> middleRanks() const { return {(m_count - 1) / 2, m_count / 2}; }
    Located locate(uint64_t rank) const;
    std::size_t bucketOf(int32_t total) const
    {
        return std::size_t(uint64_t(int64_t(total) - m_lowestPossible) >> m_shift);
    }
    void findMiddles();
    // The buckets whose totals the second pass counts for the most frequent one.
    static constexpr std::size_t FrequentBuckets = 4;
    struct Crowded
    {
        std::size_t bucket;
        std::vector<uint32_t> counts;
    };
    void findCrowded();
    int64_t middleTotal(const Middle& middle) const;

    int64_t m_lowestPossible;
    int m_shift = 0;
    std::vector<uint32_t> m_buckets;
    std::vector<Middle> m_middles;
    std::vector<Crowded> m_crowded;

    uint64_t m_count = 0;
    int64_t m_sum = 0;
    // Sums of the totals' offsets from the lowest possible one, and of their squares, exact.
    uint64_t m_offsets = 0;
    unsigned __int128 m_squares = 0;
    int32_t m_lowest = 0;
    int32_t m_highest = 0;
};
