// SPDX-License-Identifier: MIT

// Fuzzes the dice notation's parser: any text either reads as an expression whose canonical
// text reads back as the same tree (and writes the same text again), or is refused with a column
// inside the text and a message. Never a crash, a hang or a stack that runs out, whatever the
// nesting. The dialog's door, fed the same bytes as fields, gives an expression exactly when the
// notation reads its text.
#include "DialogPress.h"
#include "DieType.h"
#include "Expression.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>

namespace {

void expect(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

void checkText(std::string_view text)
{
    const auto parsed = Expression::parse(text);
    if (const auto* error = std::get_if<ExpressionError>(&parsed)) {
        expect(error->column >= 1 && error->column <= text.size() + 1 && !error->message.empty());
        return;
    }
    const Expression& expression = std::get<Expression>(parsed);
    expect(expression.lowestTotal() <= expression.highestTotal());
    const std::string written = expression.text();
    const auto again = Expression::parse(written);
    expect(std::holds_alternative<Expression>(again));
    expect(std::get<Expression>(again) == expression);
    expect(std::get<Expression>(again).text() == written);
}

template <typename T>
T take(const uint8_t*& data, size_t& size)
{
    T value{};
    const size_t count = size < sizeof(T) ? size : sizeof(T);
    std::memcpy(&value, data, count);
    data += count;
    size -= count;
    return value;
}

void checkPress(const uint8_t* data, size_t size)
{
    RollRequest request;
    request.dieType = int(take<uint8_t>(data, size) % (DieType::Count + 1));
    request.diceCount = take<uint32_t>(data, size);
    request.bonus = take<int32_t>(data, size);
    request.minimum = take<uint32_t>(data, size);
    request.maximum = take<uint32_t>(data, size);
    request.rollCount = take<uint32_t>(data, size);
    const DialogPress press(request);
    expect(press.totalCount() == totalsInPress(request.rollCount));
    expect(press.rollsDice() == !press.text().empty());
    if (press.expression()) {
        expect(press.expression()->text() == press.text());
    } else if (press.rollsDice()) {
        expect(std::holds_alternative<ExpressionError>(Expression::parse(press.text())));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    checkText(std::string_view(reinterpret_cast<const char*>(data), size));
    checkPress(data, size);
    return 0;
}
