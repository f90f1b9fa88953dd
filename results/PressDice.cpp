// SPDX-License-Identifier: MIT

#include "PressDice.h"

#include "CDiceRoller.h"
#include "CrtRandom.h"
#include "DialogPress.h"
#include "ExpressionRoller.h"
#include "RollRecord.h"

#include <QLocale>
#include <QStringList>
#include <map>

namespace {

// The process generator is lent to the redraw and given back as it was, so that the dialog's
// next press goes on where its last one left off.
class BorrowedGenerator
{
public:
    explicit BorrowedGenerator(uint32_t state)
        : m_saved(state)
    {}
    ~BorrowedGenerator() { CrtRandom::setState(m_saved); }
    BorrowedGenerator(const BorrowedGenerator&) = delete;
    BorrowedGenerator& operator=(const BorrowedGenerator&) = delete;

private:
    uint32_t m_saved;
};

QString signedText(int32_t value)
{
    const QString number = QLocale().toString(value);
    return value >= 0 ? QLatin1Char('+') + number : number;
}

} // namespace

PressDice::PressDice(const RollRequest& request, uint32_t stateBefore)
    : m_request(request)
    , m_walk(std::make_shared<Walk>())
{
    m_walk->totalStarts.emplace(0, stateBefore);
}

std::vector<uint32_t> PressDice::diceAt(std::size_t index) const
{
    const DialogPress press(m_request);
    if (index >= press.totalCount() || !press.rollsDice() || !press.expression()) {
        return {};
    }
    // The first roller of a process seeds the generator, which must happen before it is lent.
    const CDiceRoller seeded;
    const BorrowedGenerator borrowed(CrtRandom::state());
    // From the nearest total whose start is known, the totals in between in one stretch, which
    // the engine rolls at the speed of a press.
    std::map<std::size_t, uint32_t>& starts = m_walk->totalStarts;
    auto known = std::prev(starts.upper_bound(index));
    if (known->first != index) {
        ExpressionRoller walk = ExpressionRoller::classic(*press.expression(), known->second);
        std::vector<int32_t> totals;
        walk.next(uint32_t(index - known->first), totals);
        known = starts.emplace(index, walk.classicState()).first;
    }
    ExpressionRoller roller = ExpressionRoller::classic(*press.expression(), known->second);
    const RollRecord record = roller.roll();
    std::vector<uint32_t> dice;
    for (const TermRecord& term : record.terms) {
        for (const RolledDie& die : term.results) {
            dice.push_back(uint32_t(die.value.numerator()));
        }
    }
    return dice;
}

QString PressDice::textAt(std::size_t index) const
{
    if (index >= m_request.rollCount) {
        return {};
    }
    return describe(m_request, diceAt(index));
}

QString PressDice::describe(const RollRequest& request, const std::vector<uint32_t>& dice)
{
    const QLocale locale;
    QString text;
    if (request.dieType == DieType::None) {
        text = tr("Drawn from %1 to %2: %3")
                   .arg(locale.toString(request.minimum), locale.toString(request.maximum),
                        locale.toString(dice.empty() ? 0U : dice.front()));
    } else if (dice.empty()) {
        text = tr("No dice");
    } else if (dice.size() <= MostDiceListed) {
        QStringList faces;
        for (const uint32_t die : dice) {
            faces << locale.toString(die);
        }
        text = tr("Dice: %1").arg(faces.join(QStringLiteral(", ")));
    } else {
        std::map<uint32_t, std::size_t> counts;
        for (const uint32_t die : dice) {
            ++counts[die];
        }
        QStringList faces;
        for (const auto& [face, count] : counts) {
            faces << tr("%1 × %2").arg(locale.toString(qulonglong(count)), locale.toString(face));
        }
        text = tr("%1 dice: %2")
                   .arg(locale.toString(qulonglong(dice.size())), faces.join(QStringLiteral(", ")));
    }
    if (request.bonus != 0) {
        text = tr("%1; bonus %2").arg(text, signedText(request.bonus));
    }
    return text;
}
