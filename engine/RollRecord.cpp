// SPDX-License-Identifier: MIT

#include "RollRecord.h"

#include "NotationWriter.h"

#include <cstddef>
#include <vector>

namespace {

// Turns a finished roll into text by walking the expression's tree once more and putting recorded
// results where the dice stood. NotationWriter does the walking and the brackets, and RecordWriter
// overrides its hooks, moving one position through the record's terms as it meets dice and groups.
// The walk must therefore meet them in the order they were recorded, and one writer serves one
// walk. The marks after each value come from a table whose order is the order they are written in.
struct MarkText
{
    uint32_t mark;
    const char* text;
};

constexpr MarkText MarkTexts[] = {
    {DieMark::RaisedToMinimum, "^"},  {DieMark::LoweredToMaximum, "v"}, {DieMark::Exploded, "!"},
    {DieMark::Compounded, "!!"},      {DieMark::Penetrated, "p"},       {DieMark::Rerolled, "r"},
    {DieMark::RerolledOnce, "ro"},    {DieMark::Unique, "u"},           {DieMark::UniqueOnce, "uo"},
    {DieMark::Dropped, "d"},          {DieMark::Success, "*"},          {DieMark::Failure, "_"},
    {DieMark::CriticalSuccess, "**"}, {DieMark::CriticalFailure, "__"},
};

// Writes an expression with each dice term and group replaced by what it rolled, as the peer
// does, taking the records in the order the terms stand.
class RecordWriter : public NotationWriter
{
public:
    // Keeps only a reference, so the record must outlive the writer.
    explicit RecordWriter(const RollRecord& record)
        : m_record(record)
    {}

protected:
    std::string number(const Value& value) override { return value.text(); }

    std::string dice(const DiceTerm&) override
    {
        const TermRecord& term = nextTerm();
        std::string text = "[";
        for (std::size_t index = 0; index < term.results.size(); ++index) {
            const RolledDie& die = term.results[index];
            text += (index > 0 ? ", " : "") + die.value.text() + DieMark::text(die.marks);
        }
        return text + ']';
    }

    // Groups nest, so the records of those still open form a stack; group() takes off the
    // innermost one when its members are done.
    void beginGroup() override { m_groups.push_back(&nextTerm()); }

    std::string group(const Node& node, const std::vector<std::string>& members) override
    {
        const TermRecord& group = *m_groups.back();
        m_groups.pop_back();
        std::string text = "{";
        for (std::size_t member = 0; member < members.size(); ++member) {
            // A group of one keeps or drops its dice, which show their own marks.
            const uint32_t marks = member < group.results.size() && node.children.size() > 1
                                       ? group.results[member].marks
                                       : 0;
            // Brackets tie the mark to the whole member: a dropped member "[2d, 6]" becomes "([2d,
            // 6])d". An unmarked one stays as it is.
            const std::string rolled =
                marks != 0 ? '(' + members[member] + ')' + DieMark::text(marks) : members[member];
            text += (member > 0 ? ", " : "") + rolled;
        }
        return text + '}';
    }

    const char* argumentSeparator() const override { return ","; }

private:
    const TermRecord& nextTerm()
    {
        // When the terms run out, an empty record stands in, so a dice term shows as "[]" instead
        // of reading past the end. It is static because its address may be kept in m_groups.
        static const TermRecord None;
        return m_next < m_record.terms.size() ? m_record.terms[m_next++] : None;
    }

    const RollRecord& m_record;
    std::size_t m_next = 0;
    std::vector<const TermRecord*> m_groups;
};

} // namespace

std::string DieMark::text(uint32_t marks)
{
    std::string text;
    // Goes by the table, not by the order the marks were set: a die both Dropped and Failure gives
    // "d_".
    for (const MarkText& mark : MarkTexts) {
        if ((marks & mark.mark) != 0) {
            text += mark.text;
        }
    }
    return text;
}

std::string RollRecord::rolledText(const Expression& expression) const
{
    // A fresh writer for each call starts again at the first term.
    return RecordWriter(*this).write(expression.root()) + " = " + total.text();
}

std::string RollRecord::text(const Expression& expression) const
{
    return expression.text() + ": " + rolledText(expression);
}
