#include "DiceExpression.h"

#include "DieType.h"

namespace {

std::string withBonus(std::string expression, int32_t bonus)
{
    if (bonus > 0) {
        expression += '+';
    }
    if (bonus != 0) {
        expression += std::to_string(bonus);
    }
    return expression;
}

} // namespace

std::optional<std::string> DiceExpression::format(const RollRequest& request)
{
    if (request.dieType == DieType::None) {
        return withBonus(std::to_string(request.minimum) + ".." + std::to_string(request.maximum),
                         request.bonus);
    }
    const int dice = diceInCount(request.diceCount);
    if (!isDieType(request.dieType) || dice <= 0) {
        return std::nullopt;
    }
    return withBonus(std::to_string(dice) + 'd' + std::to_string(dieSides(request.dieType)),
                     request.bonus);
}
