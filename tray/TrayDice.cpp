// SPDX-License-Identifier: MIT

#include "TrayDice.h"

#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "DiceExpression.h"
#include "ExactDistribution.h"
#include "ModernRandom.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <numeric>
#include <string>
#include <sys/random.h>

namespace {

std::variant<DiceExpression, TrayDice::Problem> parsed(const QString& expression)
{
    const QByteArray text = expression.toUtf8();
    auto result =
        DiceExpression::parse(std::string_view(text.constData(), std::size_t(text.size())));
    if (const auto* error = std::get_if<DiceExpression::Error>(&result)) {
        return TrayDice::Problem{int(error->column), QString::fromStdString(error->what)};
    }
    return std::get<DiceExpression>(std::move(result));
}

QString bonusText(int32_t bonus)
{
    if (bonus == 0) {
        return {};
    }
    return bonus > 0 ? QStringLiteral("+%1").arg(bonus) : QString::number(bonus);
}

// The dice in the order they were drawn, the dropped ones marked "d".
QString diceRecord(const DiceExpression& expression, const std::vector<uint32_t>& dice,
                   int64_t& sum)
{
    const std::size_t dropped = dice.size() - expression.keptDice();
    std::vector<std::size_t> order(dice.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return dice[a] < dice[b]; });
    std::vector<bool> isDropped(dice.size(), false);
    // Keeping the highest drops from the low end of the sorted order, keeping the lowest from
    // the high end.
    for (std::size_t i = 0; i < dropped; ++i) {
        isDropped[expression.keepsHighest() ? order[i] : order[order.size() - 1 - i]] = true;
    }
    QStringList parts;
    parts.reserve(qsizetype(dice.size()));
    sum = 0;
    for (std::size_t i = 0; i < dice.size(); ++i) {
        if (isDropped[i]) {
            parts << QString::number(dice[i]) + QLatin1Char('d');
        } else {
            parts << QString::number(dice[i]);
            sum += dice[i];
        }
    }
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

template <typename DrawBetween>
void rollInto(const DiceExpression& expression, DrawBetween&& between, TrayDice::Roll& roll)
{
    int64_t sum = 0;
    if (expression.isRange()) {
        const uint32_t lo = expression.lowerBound();
        const uint32_t hi = expression.upperBound();
        sum = hi > lo ? between(lo, hi) : 0;
        roll.dice = QStringLiteral("[%1]").arg(sum);
    } else {
        std::vector<uint32_t> dice(expression.diceCount());
        for (uint32_t& die : dice) {
            die = between(1, expression.sides());
        }
        roll.dice = diceRecord(expression, dice, sum);
    }
    roll.dice += bonusText(expression.bonus());
    roll.total = QString::number(sum + expression.bonus());
}

// Quoted for a POSIX shell unless it is plain.
QString shellWord(const QString& word)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9%+.,_=:/-]+$"));
    if (plain.match(word).hasMatch()) {
        return word;
    }
    QString quoted = word;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

std::optional<TrayDice::Problem> TrayDice::problemIn(const QString& expression)
{
    auto result = parsed(expression);
    if (auto* problem = std::get_if<Problem>(&result)) {
        return std::move(*problem);
    }
    return std::nullopt;
}

std::variant<TrayDice::Roll, TrayDice::Problem> TrayDice::roll(const QString& expression,
                                                                Generator generator,
                                                                uint64_t seed)
{
    auto result = parsed(expression);
    if (auto* problem = std::get_if<Problem>(&result)) {
        return std::move(*problem);
    }
    const auto& dice = std::get<DiceExpression>(result);
    Roll roll;
    roll.expression = QString::fromStdString(dice.text());
    roll.generator = generator;
    if (generator == Generator::Modern) {
        roll.seed = seed;
        ModernRandom random(seed);
        rollInto(dice, [&](uint32_t lo, uint32_t hi) { return random.between(lo, hi); }, roll);
    } else {
        CDiceRoller roller; // seeds the process generator once, as the dialog's first press does
        roll.state = CrtRandom::state();
        rollInto(dice, [&](uint32_t lo, uint32_t hi) { return roller.RandomRange(lo, hi); }, roll);
    }
    return roll;
}

std::variant<TrayDice::Odds, QString> TrayDice::odds(const QString& expression)
{
    auto result = parsed(expression);
    if (auto* problem = std::get_if<Problem>(&result)) {
        return problem->message;
    }
    auto exact = ExactDistribution::of(std::get<DiceExpression>(result));
    if (const auto* reason = std::get_if<std::string>(&exact)) {
        return QString::fromStdString(*reason);
    }
    const auto& distribution = std::get<ExactDistribution>(exact);
    Odds odds;
    odds.lowest = distribution.lowest();
    odds.probabilities = distribution.probabilities();
    double mean = 0;
    for (std::size_t i = 0; i < odds.probabilities.size(); ++i) {
        mean += double(odds.lowest + int64_t(i)) * odds.probabilities[i];
    }
    double variance = 0;
    for (std::size_t i = 0; i < odds.probabilities.size(); ++i) {
        const double off = double(odds.lowest + int64_t(i)) - mean;
        variance += off * off * odds.probabilities[i];
    }
    odds.mean = mean;
    odds.standardDeviation = std::sqrt(variance);
    return odds;
}

double TrayDice::Odds::exactly(int64_t target) const
{
    const int64_t index = target - lowest;
    return index >= 0 && index < int64_t(probabilities.size()) ? probabilities[std::size_t(index)]
                                                               : 0.0;
}

double TrayDice::Odds::atMost(int64_t target) const
{
    const int64_t end = std::clamp<int64_t>(target - lowest + 1, 0, int64_t(probabilities.size()));
    return std::min(1.0, std::accumulate(probabilities.begin(), probabilities.begin() + end, 0.0));
}

double TrayDice::Odds::atLeast(int64_t target) const
{
    const int64_t begin = std::clamp<int64_t>(target - lowest, 0, int64_t(probabilities.size()));
    return std::min(1.0, std::accumulate(probabilities.begin() + begin, probabilities.end(), 0.0));
}

QString TrayDice::command(const Roll& roll)
{
    const QString expression = shellWord(roll.expression);
    if (roll.generator == Generator::Modern) {
        return QStringLiteral("torvane-roll --generator modern --seed %1 %2")
            .arg(roll.seed)
            .arg(expression);
    }
    const QString state = QStringLiteral("%1").arg(roll.state, 8, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("torvane-roll --state 0x%1 %2").arg(state, expression);
}

QString TrayDice::expressionOf(const RollRequest& request)
{
    RollRequest once = request;
    once.rollCount = 1;
    const std::optional<std::string> expression = DiceExpression::format(once);
    if (!expression) {
        return {};
    }
    const QString text = QString::fromStdString(*expression);
    return problemIn(text) ? QString() : text;
}

uint64_t TrayDice::freshSeed()
{
    uint64_t seed = 0;
    auto* bytes = reinterpret_cast<char*>(&seed);
    std::size_t got = 0;
    while (got < sizeof seed) {
        const ssize_t n = getrandom(bytes + got, sizeof seed - got, 0);
        if (n > 0) {
            got += std::size_t(n);
        } else if (errno != EINTR) {
            // No entropy source: the clock at least keeps two runs apart.
            return seed ^ uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        }
    }
    return seed;
}
