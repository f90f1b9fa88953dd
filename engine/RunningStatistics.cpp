// SPDX-License-Identifier: MIT

#include "RunningStatistics.h"

#include <algorithm>
#include <cmath>

// Condenses a stream of totals into sums, extremes and a count per bucket, each bucket covering a
// power of two of neighbouring totals. All totals go through add() first; if needsSecondPass()
// then says so, the same totals go through addAgain(), and figures() comes last. The second pass
// uses the finished bucket counts to pick a few buckets and counts their totals one by one. Both
// passes work on offsets from the lowest possible total, whose high bits give the bucket and whose
// low bits the place in it.
RunningStatistics::RunningStatistics(int64_t lowestPossible, int64_t highestPossible)
    : m_lowestPossible(lowestPossible)
{
    const auto span = uint64_t(highestPossible - lowestPossible);
    // Possible totals 0 to 100 keep shift 0 and get 101 buckets; the full 32-bit span of 2^32 - 1
    // ends at shift 12, with 4096 totals to a bucket and 2^20 buckets.
    while ((span >> m_shift) >= BucketCount) {
        ++m_shift;
    }
    m_buckets.assign(std::size_t(span >> m_shift) + 1, 0);
}

void RunningStatistics::add(const std::vector<int32_t>& totals)
{
    if (totals.empty()) {
        return;
    }
    if (m_count == 0) {
        m_lowest = totals.front();
        m_highest = totals.front();
    }
    for (const int32_t total : totals) {
        // A total below the lowest possible one would wrap to a huge offset and index far outside
        // m_buckets, which is not checked here.
        const auto offset = uint64_t(int64_t(total) - m_lowestPossible);
        m_offsets += offset;
        // One square fits 64 bits, but their sum soon does not, hence the 128-bit type.
        m_squares += (unsigned __int128)(offset)*offset;
        m_lowest = std::min(m_lowest, total);
        m_highest = std::max(m_highest, total);
        ++m_buckets[std::size_t(offset >> m_shift)];
    }
    m_count += totals.size();
    // Puts back the lowest possible total once per total: with 3 as the lowest, 5 and 7 have
    // offsets 2 and 4, and 6 + 3 * 2 gives 12.
    m_sum = int64_t(m_offsets) + m_lowestPossible * int64_t(m_count);
    // New totals move the middle ranks and the bucket counts, so what an earlier second pass found
    // no longer holds.
    m_middles.clear();
    m_crowded.clear();
}

bool RunningStatistics::needsSecondPass() const
{
    return m_shift != 0 && m_count != 0;
}

// The rank must be below m_count, or the loop runs off the end. With buckets 2, 0, 3 and rank 2,
// it passes the first two and stops at the third with 2 below; empty buckets are passed over.
RunningStatistics::Located RunningStatistics::locate(uint64_t rank) const
{
    Located located{0, 0};
    while (located.below + m_buckets[located.bucket] <= rank) {
        located.below += m_buckets[located.bucket];
        ++located.bucket;
    }
    return located;
}

void RunningStatistics::findMiddles()
{
    // An odd count yields the same rank twice and so two equal entries, which lets figures() read
    // two in either case.
    for (const uint64_t rank : middleRanks()) {
        const Located located = locate(rank);
        m_middles.push_back({rank, located.bucket, located.below,
                             std::vector<uint32_t>(std::size_t(1) << m_shift, 0)});
    }
}

void RunningStatistics::findCrowded()
{
    std::vector<std::size_t> order(m_buckets.size());
    for (std::size_t bucket = 0; bucket < order.size(); ++bucket) {
        order[bucket] = bucket;
    }
    const std::size_t crowded = std::min(FrequentBuckets, order.size());
    // Only the first few places need sorting. Equal counts go by the lower bucket, so the choice
    // is the same each time.
    std::partial_sort(order.begin(), order.begin() + long(crowded), order.end(),
                      [&](std::size_t a, std::size_t b) {
                          return m_buckets[a] != m_buckets[b] ? m_buckets[a] > m_buckets[b] : a < b;
                      });
    for (std::size_t index = 0; index < crowded; ++index) {
        m_crowded.push_back({order[index], std::vector<uint32_t>(std::size_t(1) << m_shift, 0)});
    }
}

void RunningStatistics::addAgain(const std::vector<int32_t>& totals)
{
    // The first batch chooses the buckets, so the first pass must be complete by then and m_count
    // above 0.
    if (m_middles.empty()) {
        findMiddles();
        findCrowded();
    }
    const uint64_t inBucket = (uint64_t(1) << m_shift) - 1;
    for (const int32_t total : totals) {
        const std::size_t bucket = bucketOf(total);
        for (Crowded& crowded : m_crowded) {
            if (crowded.bucket == bucket) {
                ++crowded
                      .counts[std::size_t(uint64_t(int64_t(total) - m_lowestPossible) & inBucket)];
            }
        }
        // No early exit, since both middles may lie in one bucket and each keeps its own counts.
        for (Middle& middle : m_middles) {
            if (middle.bucket == bucket) {
                ++middle
                      .counts[std::size_t(uint64_t(int64_t(total) - m_lowestPossible) & inBucket)];
            }
        }
    }
}

int64_t RunningStatistics::middleTotal(const Middle& middle) const
{
    uint64_t below = middle.below;
    std::size_t position = 0;
    // The search of locate(), now within one bucket: with rank 10, 8 below and counts 1, 0, 3, it
    // stops at position 2. It ends inside the bucket only if the second pass saw all the totals.
    while (below + middle.counts[position] <= middle.rank) {
        below += middle.counts[position];
        ++position;
    }
    return m_lowestPossible + int64_t((uint64_t(middle.bucket) << m_shift) + position);
}

RunningStatistics::Figures RunningStatistics::figures() const
{
    Figures figures;
    if (m_count == 0) {
        return figures;
    }
    figures.count = m_count;
    figures.sum = m_sum;
    figures.lowest = m_lowest;
    figures.highest = m_highest;
    figures.mean = double(m_sum) / double(m_count);

    const unsigned __int128 count = m_count;
    const unsigned __int128 offsets = m_offsets;
    // The variance times the squared count, in whole numbers; measuring from the lowest possible
    // total does not change it. Offsets 2 and 4 give 2 * 20 - 36 = 4, and the root 2 over the
    // count 2 is a deviation of 1.
    const unsigned __int128 spread = count * m_squares - offsets * offsets;
    figures.standardDeviation = double(std::sqrt((long double)(spread)) / (long double)(m_count));

    int64_t middles[2] = {0, 0};
    for (std::size_t which = 0; which < 2; ++which) {
        // With a bucket per total, the bucket's index is the offset itself. Otherwise at() throws
        // if the second pass was left out.
        middles[which] = m_shift == 0
                             ? m_lowestPossible + int64_t(locate(middleRanks()[which]).bucket)
                             : middleTotal(m_middles.at(which));
    }
    figures.median = (double(middles[0]) + double(middles[1])) / 2.0;

    if (m_shift == 0) {
        // max_element returns the first of equal counts, which is the lowest total.
        const auto most = std::max_element(m_buckets.begin(), m_buckets.end());
        figures.mostFrequent = int32_t(m_lowestPossible + (most - m_buckets.begin()));
        return figures;
    }
    uint32_t best = 0;
    int64_t bestTotal = 0;
    for (const Crowded& crowded : m_crowded) {
        for (std::size_t position = 0; position < crowded.counts.size(); ++position) {
            const int64_t total =
                m_lowestPossible + int64_t((uint64_t(crowded.bucket) << m_shift) + position);
            // The crowded buckets are ordered by how full they are, not by their totals, so a tie
            // has to compare the totals themselves.
            if (crowded.counts[position] > best ||
                (crowded.counts[position] == best && best > 0 && total < bestTotal)) {
                best = crowded.counts[position];
                bestTotal = total;
            }
        }
    }
    figures.mostFrequent = int32_t(bestTotal);
    // Any other total lies in a bucket that holds no more than the least crowded one counted.
    uint32_t others = 0;
    for (std::size_t bucket = 0; bucket < m_buckets.size(); ++bucket) {
        const bool counted =
            std::any_of(m_crowded.begin(), m_crowded.end(),
                        [&](const Crowded& crowded) { return crowded.bucket == bucket; });
        // With best at 9 and no uncounted bucket above 7, no total there can reach 9; with 12 in
        // one of them, it might.
        others = counted ? others : std::max(others, m_buckets[bucket]);
    }
    // On a tie, a lower total of another bucket could be the one.
    figures.mostFrequentExact = best > others;
    return figures;
}
