// SPDX-License-Identifier: MIT

#include "TotalWriter.h"

#include <charconv>

namespace {

// Expressions and generator names are written by this program and need no escaping.
void putQuoted(OutputStream& out, const std::string& text)
{
    out.put('"');
    out.put(text);
    out.put('"');
}

} // namespace

TotalWriter::TotalWriter(OutputStream& out, OutputFormat format)
    : m_out(out)
    , m_format(format)
{}

void TotalWriter::beginTotals(const Origin& origin)
{
    switch (m_format) {
    case OutputFormat::Text:
        break;
    case OutputFormat::Csv:
        m_out.put("roll,total\n");
        break;
    case OutputFormat::Json:
        m_out.put("{\"expression\":");
        putQuoted(m_out, origin.expression);
        m_out.put(",\"generator\":");
        putQuoted(m_out, origin.generator);
        m_out.put(",\"");
        m_out.put(origin.startName);
        m_out.put("\":");
        m_out.put(origin.start);
        m_out.put(",\"totals\":[");
        break;
    }
}

void TotalWriter::totals(const std::vector<int32_t>& totals)
{
    // The longest line: a 64-bit roll number, a comma, a 32-bit total and a line break.
    constexpr std::size_t Longest = 20 + 1 + 11 + 1;
    for (const int32_t total : totals) {
        char* at = m_out.room(Longest);
        char* const end = at + Longest;
        switch (m_format) {
        case OutputFormat::Text:
            at = std::to_chars(at, end, total).ptr;
            *at++ = '\n';
            break;
        case OutputFormat::Csv:
            at = std::to_chars(at, end, m_written + 1).ptr;
            *at++ = ',';
            at = std::to_chars(at, end, total).ptr;
            *at++ = '\n';
            break;
        case OutputFormat::Json:
            if (m_written != 0) {
                *at++ = ',';
            }
            at = std::to_chars(at, end, total).ptr;
            break;
        }
        m_out.advance(at);
        ++m_written;
    }
}

void TotalWriter::endTotals()
{
    if (m_format == OutputFormat::Json) {
        m_out.put(']');
    }
}

template <typename Value>
void TotalWriter::figure(const char* name, Value value)
{
    switch (m_format) {
    case OutputFormat::Text:
        m_out.put(name);
        m_out.put(' ');
        break;
    case OutputFormat::Csv:
        m_out.put(name);
        m_out.put(',');
        break;
    case OutputFormat::Json:
        if (!m_firstFigure) {
            m_out.put(',');
        }
        putQuoted(m_out, name);
        m_out.put(':');
        break;
    }
    m_out.put(value);
    if (m_format != OutputFormat::Json) {
        m_out.put('\n');
    }
    m_firstFigure = false;
}

void TotalWriter::statistics(const RunningStatistics::Figures& figures)
{
    switch (m_format) {
    case OutputFormat::Text:
        m_out.put('\n');
        break;
    case OutputFormat::Csv:
        m_out.put("\nstatistic,value\n");
        break;
    case OutputFormat::Json:
        m_out.put(",\"statistics\":{");
        break;
    }
    figure("count", figures.count);
    figure("sum", figures.sum);
    figure("mean", figures.mean);
    figure("median", figures.median);
    figure("standard_deviation", figures.standardDeviation);
    figure("lowest", int64_t(figures.lowest));
    figure("highest", int64_t(figures.highest));
    if (m_format == OutputFormat::Json) {
        m_out.put('}');
    }
}

void TotalWriter::distribution(const std::string& expression, int64_t lowest,
                               const std::vector<double>& probabilities)
{
    switch (m_format) {
    case OutputFormat::Text:
        break;
    case OutputFormat::Csv:
        m_out.put("total,probability\n");
        break;
    case OutputFormat::Json:
        m_out.put("{\"expression\":");
        putQuoted(m_out, expression);
        m_out.put(",\"distribution\":[");
        break;
    }
    int64_t total = lowest;
    for (const double probability : probabilities) {
        switch (m_format) {
        case OutputFormat::Text:
        case OutputFormat::Csv:
            m_out.put(total);
            m_out.put(m_format == OutputFormat::Text ? ' ' : ',');
            m_out.put(probability);
            m_out.put('\n');
            break;
        case OutputFormat::Json:
            m_out.put(total == lowest ? "{\"total\":" : ",{\"total\":");
            m_out.put(total);
            m_out.put(",\"probability\":");
            m_out.put(probability);
            m_out.put('}');
            break;
        }
        ++total;
    }
    if (m_format == OutputFormat::Json) {
        m_out.put(']');
    }
}

void TotalWriter::finish()
{
    if (m_format == OutputFormat::Json) {
        m_out.put("}\n");
    }
}
