// SPDX-License-Identifier: MIT

#pragma once

#include "Expression.h"
#include "RollRecord.h"
#include "TotalSource.h"
#include "Value.h"

#include <cstdint>
#include <memory>
#include <vector>

// Rolls one expression again and again, continuing one sequence of one generator: classic, the
// dialog's generator from a state (each die drawn as RandomRange draws 1..sides, so a plain sum
// gives the dialog's totals and takes its cycle walk), or modern, PCG32 from a seed. A record of
// each roll's dice is built only when asked for.
class ExpressionRoller : public TotalSource
{
public:
    static ExpressionRoller classic(const Expression& expression, uint32_t state);
    static ExpressionRoller modern(const Expression& expression, uint64_t seed);
    ExpressionRoller(ExpressionRoller&&) noexcept;
    ExpressionRoller& operator=(ExpressionRoller&&) noexcept;
    ~ExpressionRoller() override;

    const Expression& expression() const;

    // Replaces totals with the next count totals, each rounded half away from zero to a whole
    // number where the expression is not whole (Expression::isInteger).
    void next(uint32_t count, std::vector<int32_t>& totals) override;
    // The same, with each roll's record in records (replaced too).
    void next(uint32_t count, std::vector<int32_t>& totals, std::vector<RollRecord>& records);
    // The exact totals of any expression.
    void nextValues(uint32_t count, std::vector<Value>& totals);
    // One roll with its record.
    RollRecord roll();

    // Classic: the generator state the next roll starts from (a state for the dialog's
    // CrtRandom); modern: 0.
    uint32_t classicState() const;

    // How one generator rolls; defined with the roller.
    class Engine;

private:
    explicit ExpressionRoller(std::unique_ptr<Engine> engine);
    std::unique_ptr<Engine> m_engine;
};
