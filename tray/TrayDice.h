// SPDX-License-Identifier: MIT

#pragma once

#include "Failure.h"
#include "RollRequest.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class ExactDistribution;

// What the dice tray asks of the dice engine, in the tray's own terms: whether an expression
// reads, one roll of it with its dice, its exact odds, and the command that rolls it again.
class TrayDice
{
public:
    enum class Generator
    {
        // PCG32, seeded afresh for every roll.
        Modern,
        // The dialog's generator, continuing its sequence.
        Classic
    };

    struct Problem
    {
        int column = 0; // from 1
        QString message;
    };

    struct Roll
    {
        QString expression; // as the engine writes it back
        QString total;
        QString dice; // the record, with the marks of each die
        Generator generator = Generator::Modern;
        uint64_t seed = 0;  // Modern
        uint32_t state = 0; // Classic: the generator state before the roll
    };

    struct Odds
    {
        double mean = 0;
        double standardDeviation = 0;
        // The chance of each total listed, lowest first, for the chart.
        std::vector<double> chances;
        // Where the chart's first bar stands: the lowest total, rounded.
        int64_t lowest = 0;
        // The chance that a die stopped at an explosion or re-roll limit, counted in the totals.
        double atLimit = 0;
        std::shared_ptr<const ExactDistribution> exact;

        double atLeast(int64_t target) const;
        double atMost(int64_t target) const;
        double exactly(int64_t target) const;
    };

    // The expression as the engine writes it back, without notes; empty when it does not read.
    static QString written(const QString& expression);
    // Empty when the expression reads.
    static std::optional<Problem> problemIn(const QString& expression);
    // Modern rolls with the seed; Classic from the generator's current state, which it advances.
    static std::variant<Roll, Problem> roll(const QString& expression, Generator generator,
                                            uint64_t seed);
    // Or why they are not exact.
    static std::variant<Odds, Failure> odds(const QString& expression);
    // The torvane-roll command line that gives this roll's total again.
    static QString command(const Roll& roll);

    // The expression that rolls one total of the dialog's request, if the tray reads one.
    static QString expressionOf(const RollRequest& request);

    // A seed from the operating system's entropy.
    static uint64_t freshSeed();
};
