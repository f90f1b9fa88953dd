// SPDX-License-Identifier: MIT

#pragma once

#include "Expression.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// Reads the dice notation left to right into a tree, checking each node as it is built: its
// limits, the bounds of its totals, whether a roll of it could be undefined or never end. The
// first fault found is the one reported.
class ExpressionParser
{
public:
    explicit ExpressionParser(std::string_view text);

    std::variant<Expression, ExpressionError> run();

    // What a node can give: the bounds of its value, and whether every value is whole.
    struct Reach
    {
        double lowest = 0;
        double highest = 0;
        bool integer = true;
    };

private:
    struct Parsed
    {
        NodePointer node;
        Reach reach;
        std::size_t column;
        // Results the node's dice can hold at most, counting explosions.
        double results = 0;
    };
    class Failure
    {};

    [[noreturn]] void fail(std::string message);
    [[noreturn]] void failAt(std::size_t column, std::string message);

    bool atEnd() const { return m_position >= m_text.size(); }
    char peek(std::size_t ahead = 0) const;
    std::size_t column() const { return m_position + 1; }
    bool take(char c);
    bool take(std::string_view word);
    void skipSpaces();
    std::string found() const;

    Parsed sum();
    Parsed product();
    Parsed unary();
    Parsed power();
    Parsed factor();
    Parsed call(std::size_t start, Function function, int arguments);
    Parsed numberOrDice();
    Parsed bracketedOrDice();
    Parsed dice(std::size_t start, uint32_t count);
    Parsed group();

    // The digits of a number from here on; none when no digit is next.
    std::optional<Value> decimal(bool allowFraction, bool* leadingZero = nullptr);
    uint32_t whole(const Value& value, std::size_t at, uint32_t lowest, uint32_t highest,
                   const std::string& what);
    Value signedNumber(const char* what);
    std::optional<ComparePoint> comparePoint(bool notEqualByBang);
    uint32_t selectionCount();
    void modifiers(DiceTerm& term);
    void groupModifiers(Node& group);
    bool selectionOrCounting(Selection& selection, Counting& counting);
    Sort sortOrder();
    void notes();

    void enter(std::size_t at);
    void leave() { --m_depth; }
    void countTerm(std::size_t at);
    Parsed finish(Node node, std::size_t at, Reach reach, double results = 0);
    void checkDice(const DiceTerm& term, std::size_t start);
    Reach reachOf(const DiceTerm& term, double& results) const;
    // How many of a fixed number of results the selection keeps.
    static uint32_t keptOf(const Selection& selection, uint32_t results);
    // The largest size a sum of dice terms and numbers can reach, whichever of its dice count.
    double magnitudeOf(const Node& node) const;
    // Of base^exponent, or the fault it could meet.
    Reach powerReach(const Reach& base, const Reach& exponent, std::size_t at);

    std::string_view m_text;
    std::size_t m_position = 0;
    std::optional<ExpressionError> m_error;
    uint32_t m_depth = 0;
    uint32_t m_terms = 0;
    bool m_inGroup = false;
};
