// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

// The text of a settings file, line by line, as the bytes it is made of. Only lines that set a
// key are ever rewritten: comments, blank lines, keys of other spelling, invalid UTF-8 and NUL
// bytes all come out of a rewrite exactly as they went in.
class IniDocument
{
public:
    // Section name to key to the value's text.
    using Values = std::map<QByteArray, std::map<QByteArray, QByteArray>>;

    explicit IniDocument(QByteArray text = {});

    // What follows '=' on the last line that sets the key in the section (a section may come
    // back several times in a file; its keys are read as one).
    std::optional<QByteArrayView> value(QByteArrayView section, QByteArrayView key) const;

    // The whole text with these values set: every line that sets one of them becomes
    // "Key=text", a key a section lacks is added after the section's last line, and a missing
    // section is added at the end; sections and keys added come in alphabetical order.
    QByteArray withValues(const Values& values) const;

private:
    struct Line
    {
        qsizetype start = 0;
        qsizetype length = 0;    // without the line end
        qsizetype endLength = 0; // "\n", "\r\n" or none on a last line
        int section = -1;        // -1 before the first section header
        qsizetype keyStart = -1; // -1 unless the line sets a key
        qsizetype keyLength = 0;
        qsizetype valueStart = 0;
    };

    QByteArrayView lineKey(const Line& line) const;
    QByteArrayView lineValue(const Line& line) const;
    QByteArray lineEndFor(const Line& line) const;
    bool appendRewritten(QByteArray& out, const Line& line, const Values& values) const;

    QByteArray m_text;
    std::vector<Line> m_lines;
    std::vector<QByteArray> m_sectionNames;
    QHash<QByteArray, int> m_sectionIds;
    std::vector<qsizetype> m_sectionLastLines; // after which a missing key is added
    // A key within a section, viewing the text, so that indexing a line allocates nothing.
    struct SettingKey
    {
        int section;
        std::string_view key;
        bool operator==(const SettingKey& other) const
        {
            return section == other.section && key == other.key;
        }
    };
    struct SettingKeyHash
    {
        size_t operator()(const SettingKey& setting) const
        {
            return std::hash<std::string_view>()(setting.key) * 31 + size_t(setting.section);
        }
    };
    std::optional<qsizetype> lastSetting(QByteArrayView section, QByteArrayView key) const;

    std::unordered_map<SettingKey, qsizetype, SettingKeyHash> m_lastSetting; // to its last line
    QByteArray m_lineEnd = "\n";
};
