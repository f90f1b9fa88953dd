// SPDX-License-Identifier: MIT

#include "IniDocument.h"

#include <cstring>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView trimmed(QByteArrayView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin))) {
        ++begin;
    }
    while (end > begin && isBlank(text.at(end - 1))) {
        --end;
    }
    return text.sliced(begin, end - begin);
}

std::string_view asStringView(QByteArrayView text)
{
    return {text.data(), size_t(text.size())};
}

} // namespace

IniDocument::IniDocument(QByteArray text)
    : m_text(std::move(text))
{
    int section = -1;
    qsizetype start = 0;
    while (start < m_text.size()) {
        Line line;
        line.start = start;
        qsizetype end = m_text.indexOf('\n', start);
        if (end < 0) {
            end = m_text.size();
        } else {
            line.endLength = 1;
            if (end > start && m_text.at(end - 1) == '\r') {
                --end;
                line.endLength = 2;
            }
        }
        line.length = end - start;
        start = end + line.endLength;
        if (m_lines.empty() && line.endLength == 2) {
            m_lineEnd = "\r\n";
        }

        const QByteArrayView text = trimmed(QByteArrayView(m_text).sliced(line.start, line.length));
        const auto index = qsizetype(m_lines.size());
        if (text.startsWith('[') && text.indexOf(']') > 0) {
            const QByteArray name = text.sliced(1, text.indexOf(']') - 1).toByteArray();
            auto known = m_sectionIds.constFind(name);
            if (known == m_sectionIds.cend()) {
                known = m_sectionIds.insert(name, int(m_sectionNames.size()));
                m_sectionNames.push_back(name);
                m_sectionLastLines.push_back(index);
            }
            section = *known;
            m_sectionLastLines[size_t(section)] = index;
        } else if (!text.isEmpty() && section >= 0) {
            m_sectionLastLines[size_t(section)] = index;
            // Searched within the line: a search on to the next '=' in the file would make
            // a file of lines without one take quadratic time.
            const QByteArrayView whole = QByteArrayView(m_text).sliced(line.start, line.length);
            const auto* equals =
                static_cast<const char*>(std::memchr(whole.data(), '=', size_t(whole.size())));
            if (equals) {
                const QByteArrayView raw = whole.first(equals - whole.data());
                const QByteArrayView key = trimmed(raw);
                if (!key.isEmpty()) {
                    line.keyStart = line.start + (key.data() - raw.data());
                    line.keyLength = key.size();
                    line.valueStart = line.start + raw.size() + 1;
                    m_lastSetting[SettingKey{section, asStringView(key)}] = index;
                }
            }
        }
        line.section = section;
        m_lines.push_back(line);
    }
}

QByteArrayView IniDocument::lineKey(const Line& line) const
{
    return QByteArrayView(m_text).sliced(line.keyStart, line.keyLength);
}

QByteArrayView IniDocument::lineValue(const Line& line) const
{
    return QByteArrayView(m_text).sliced(line.valueStart,
                                         line.start + line.length - line.valueStart);
}

QByteArray IniDocument::lineEndFor(const Line& line) const
{
    return line.endLength == 0 ? m_lineEnd
                               : m_text.sliced(line.start + line.length, line.endLength);
}

std::optional<qsizetype> IniDocument::lastSetting(QByteArrayView section, QByteArrayView key) const
{
    const auto id = m_sectionIds.constFind(section.toByteArray());
    if (id == m_sectionIds.cend()) {
        return std::nullopt;
    }
    const auto found = m_lastSetting.find(SettingKey{*id, asStringView(key)});
    if (found == m_lastSetting.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<QByteArrayView> IniDocument::value(QByteArrayView section, QByteArrayView key) const
{
    const std::optional<qsizetype> line = lastSetting(section, key);
    if (!line) {
        return std::nullopt;
    }
    return lineValue(m_lines[size_t(*line)]);
}

bool IniDocument::appendRewritten(QByteArray& out, const Line& line, const Values& values) const
{
    if (line.keyStart < 0) {
        return false;
    }
    const auto section = values.find(m_sectionNames[size_t(line.section)]);
    if (section == values.end()) {
        return false;
    }
    const auto text = section->second.find(lineKey(line).toByteArray());
    if (text == section->second.end()) {
        return false;
    }
    out.append(text->first).append('=').append(text->second).append(lineEndFor(line));
    return true;
}

QByteArray IniDocument::withValues(const Values& values) const
{
    // Keys each existing section lacks, added after its last line.
    std::vector<std::vector<std::pair<QByteArray, QByteArray>>> added(m_sectionNames.size());
    Values newSections;
    for (const auto& [section, keys] : values) {
        const auto id = m_sectionIds.constFind(section);
        for (const auto& [key, text] : keys) {
            if (id == m_sectionIds.cend()) {
                newSections[section][key] = text;
            } else if (!lastSetting(section, key)) {
                added[size_t(*id)].emplace_back(key, text);
            }
        }
    }
    std::vector<int> sectionsEndingAt(m_lines.size(), -1);
    for (size_t id = 0; id < m_sectionNames.size(); ++id) {
        sectionsEndingAt[size_t(m_sectionLastLines[id])] = int(id);
    }

    QByteArray out;
    out.reserve(m_text.size() + 64 * qsizetype(values.size()) + 256);
    for (size_t index = 0; index < m_lines.size(); ++index) {
        const Line& line = m_lines[index];
        if (!appendRewritten(out, line, values)) {
            out.append(QByteArrayView(m_text).sliced(line.start, line.length + line.endLength));
        }
        const int endingSection = sectionsEndingAt[index];
        if (endingSection >= 0 && !added[size_t(endingSection)].empty()) {
            if (line.endLength == 0) {
                out.append(m_lineEnd);
            }
            for (const auto& [key, value] : added[size_t(endingSection)]) {
                out.append(key).append('=').append(value).append(m_lineEnd);
            }
        }
    }
    for (const auto& [section, keys] : newSections) {
        if (!out.isEmpty()) {
            if (!out.endsWith('\n')) {
                out.append(m_lineEnd);
            }
            out.append(m_lineEnd);
        }
        out.append('[').append(section).append(']').append(m_lineEnd);
        for (const auto& [key, value] : keys) {
            out.append(key).append('=').append(value).append(m_lineEnd);
        }
    }
    return out;
}
