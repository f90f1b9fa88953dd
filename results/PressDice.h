// SPDX-License-Identifier: MIT

#pragma once

#include "RollRequest.h"

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// The dice behind each total of a press of Roll, the engine's record of it rolled again from the
// generator state the press started from: the dice of a total one by one, or, past
// MostDiceListed dice, how often each face came up. The states where the totals asked for start
// are kept, and a later total is reached from the nearest of them in one stretch.
class PressDice
{
    Q_DECLARE_TR_FUNCTIONS(PressDice)
public:
    static constexpr std::size_t MostDiceListed = 20;

    // The request as the press rolled it (PressRecord::asRolled).
    PressDice(const RollRequest& request, uint32_t stateBefore);

    // The dice of the total at index, in words; empty beyond the press.
    QString textAt(std::size_t index) const;
    // The dice drawn for that total, in order; for a range, the one number drawn.
    std::vector<uint32_t> diceAt(std::size_t index) const;

    // The words for these dice of that request.
    static QString describe(const RollRequest& request, const std::vector<uint32_t>& dice);

private:
    struct Walk
    {
        std::map<std::size_t, uint32_t> totalStarts; // total to the state before it, found so far
    };

    RollRequest m_request;
    // Shared, so that copies handed to the grid find each state once.
    std::shared_ptr<Walk> m_walk;
};
