// SPDX-License-Identifier: MIT

#include "TrayDice.h"

#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "DialogPress.h"
#include "ExactDistribution.h"
#include "Expression.h"
#include "ExpressionRoller.h"
#include "RollRecord.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <string>
#include <sys/random.h>

namespace {

// Takes expression text through the dice engine and hands back Qt strings and plain numbers. The
// methods that take an expression parse it here first, and give up with the problem, or an empty
// string, when it does not read. A modern roll depends only on its expression and seed, while a
// classic one reads and advances the generator state shared by the whole process, so its result
// depends on the rolls before it. The seed or state kept in a Roll is what command() later prints
// to repeat it.
std::variant<Expression, TrayDice::Problem> parsed(const QString& expression)
{
    const QByteArray text = expression.toUtf8();
    auto result = Expression::parse(std::string_view(text.constData(), std::size_t(text.size())));
    if (const auto* error = std::get_if<ExpressionError>(&result)) {
        return TrayDice::Problem{int(error->column), QString::fromStdString(error->message)};
    }
    return std::get<Expression>(std::move(result));
}

void recordInto(const Expression& expression, const RollRecord& record, TrayDice::Roll& roll)
{
    roll.total = QString::fromStdString(record.total.text());
    // The record ends in " = TOTAL", which the tray shows apart.
    const std::string rolled = record.rolledText(expression);
    // The 3 is the length of " = ": a total of "17" cuts 5 characters off the end.
    const std::size_t totalPart = record.total.text().size() + 3;
    roll.dice = QString::fromStdString(rolled.substr(0, rolled.size() - totalPart));
}

// Quoted for a POSIX shell unless it is plain.
QString shellWord(const QString& word)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9%+.,_=:/-]+$"));
    if (plain.match(word).hasMatch()) {
        return word;
    }
    QString quoted = word;
    // A single quote cannot stand inside single quotes, so each one closes the quoting, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'. An empty word comes out as two
    // quotes, since the pattern needs at least one character.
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

QString TrayDice::written(const QString& expression)
{
    const auto result = parsed(expression);
    const auto* read = std::get_if<Expression>(&result);
    // The text comes from the parsed expression, not from the input, so spelling and spacing may
    // differ from what was typed.
    return read ? QString::fromStdString(read->text()) : QString();
}

std::variant<TrayDice::Roll, TrayDice::Problem> TrayDice::roll(const QString& expression,
                                                               Generator generator, uint64_t seed)
{
    auto result = parsed(expression);
    if (auto* problem = std::get_if<Problem>(&result)) {
        return std::move(*problem);
    }
    const auto& rolled = std::get<Expression>(result);
    Roll roll;
    roll.expression = QString::fromStdString(rolled.text());
    roll.generator = generator;
    // The seed counts only here; a classic roll ignores it and leaves roll.seed at 0.
    if (generator == Generator::Modern) {
        roll.seed = seed;
        ExpressionRoller roller = ExpressionRoller::modern(rolled, seed);
        recordInto(rolled, roller.roll(), roll);
    } else {
        const CDiceRoller seeded; // the process generator is seeded once, as by the dialog's press
        // Read after the seeding above and before the roll: this is the state that command() needs
        // to give the same total.
        roll.state = CrtRandom::state();
        ExpressionRoller roller = ExpressionRoller::classic(rolled, roll.state);
        recordInto(rolled, roller.roll(), roll);
        // The roller worked from the state passed to it, so the advanced state is put back for the
        // next classic roll to continue from.
        CrtRandom::setState(roller.classicState());
    }
    return roll;
}

std::variant<TrayDice::Odds, Failure> TrayDice::odds(const QString& expression)
{
    auto result = parsed(expression);
    if (auto* problem = std::get_if<Problem>(&result)) {
        // A Failure has no place for the column, so only the message is passed on.
        return Failure{problem->message};
    }
    auto computed = ExactDistribution::of(std::get<Expression>(result));
    if (auto* refused = std::get_if<OddsError>(&computed)) {
        return Failure{QString::fromStdString(refused->reason)};
    }
    // Shared and const, so copies of the Odds use one distribution for their target queries.
    auto exact =
        std::make_shared<const ExactDistribution>(std::get<ExactDistribution>(std::move(computed)));
    Odds odds;
    odds.mean = exact->mean();
    odds.standardDeviation = exact->standardDeviation();
    odds.atLimit = exact->atLimit();
    if (exact->isInteger()) {
        odds.lowest = exact->lowest();
        odds.chances = exact->probabilities();
    } else {
        // Totals here need not be whole, so chances has one entry per outcome and its index is no
        // longer an offset from lowest. With no outcomes, lowest stays 0.
        if (!exact->outcomes().empty()) {
            odds.lowest = exact->outcomes().front().total.round().numerator();
        }
        for (const ExactDistribution::Outcome& outcome : exact->outcomes()) {
            odds.chances.push_back(outcome.probability);
        }
    }
    odds.exact = std::move(exact);
    return odds;
}

double TrayDice::Odds::exactly(int64_t target) const
{
    // Odds that were never computed hold no distribution and answer 0 for every target.
    return exact ? exact->exactly(Value::integer(target)) : 0.0;
}

double TrayDice::Odds::atMost(int64_t target) const
{
    return exact ? exact->atMost(Value::integer(target)) : 0.0;
}

double TrayDice::Odds::atLeast(int64_t target) const
{
    return exact ? exact->atLeast(Value::integer(target)) : 0.0;
}

QString TrayDice::command(const Roll& roll)
{
    const QString expression = shellWord(roll.expression);
    if (roll.generator == Generator::Modern) {
        // The expression goes in last, so a percent sign in it is not taken for a placeholder.
        return QStringLiteral("torvane-roll --generator modern --seed %1 %2")
            .arg(roll.seed)
            .arg(expression);
    }
    // Padded to eight hex digits: state 255 gives 000000FF. The 0x is added afterwards, which
    // keeps its x in lower case.
    const QString state = QStringLiteral("%1").arg(roll.state, 8, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("torvane-roll --state 0x%1 %2").arg(state, expression);
}

QString TrayDice::expressionOf(const RollRequest& request)
{
    const DialogPress press(request);
    // A request that yields no expression gives an empty string.
    return press.expression() ? QString::fromStdString(press.expression()->text()) : QString();
}

uint64_t TrayDice::freshSeed()
{
    uint64_t seed = 0;
    auto* bytes = reinterpret_cast<char*>(&seed);
    std::size_t got = 0;
    while (got < sizeof seed) {
        // One call may fill only part of the seed, so the next goes on behind the bytes already
        // there; a call interrupted by a signal is repeated.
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
