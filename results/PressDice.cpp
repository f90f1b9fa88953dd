// SPDX-License-Identifier: MIT

#include "PressDice.h"

#include "CDiceRoller.h"
#include "CrtRandom.h"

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
        : m_saved(CrtRandom::state())
    {
        CrtRandom::setState(state);
    }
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
    m_walk->totalStarts.push_back(stateBefore);
}

std::vector<uint32_t> PressDice::drawTotal() const
{
    CDiceRoller roller;
    std::vector<uint32_t> dice;
    if (m_request.dieType == DieType::None) {
        dice.push_back(roller.RandomRange(m_request.minimum, m_request.maximum));
        return dice;
    }
    const int count = dicePerTotal(m_request.diceCount);
    if (count <= 0 || !isDieType(m_request.dieType)) {
        return dice;
    }
    const uint32_t sides = dieSides(m_request.dieType);
    dice.reserve(std::size_t(count));
    for (int die = 0; die < count; ++die) {
        dice.push_back(roller.RandomRange(1, sides));
    }
    return dice;
}

std::vector<uint32_t> PressDice::diceAt(std::size_t index) const
{
    if (index >= m_request.rollCount) {
        return {};
    }
    // The first roller of a process seeds the generator, which must happen before it is lent.
    const CDiceRoller seeded;
    std::vector<uint32_t>& starts = m_walk->totalStarts;
    {
        BorrowedGenerator borrowed(starts.back());
        while (starts.size() <= index) {
            drawTotal();
            starts.push_back(CrtRandom::state());
        }
    }
    BorrowedGenerator borrowed(starts[index]);
    return drawTotal();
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
        text = tr("%1 dice: %2").arg(locale.toString(qulonglong(dice.size())),
                                    faces.join(QStringLiteral(", ")));
    }
    if (request.bonus != 0) {
        text = tr("%1; bonus %2").arg(text, signedText(request.bonus));
    }
    return text;
}
