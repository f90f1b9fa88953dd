// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <vector>

// The text of a settings file, as the bytes it is made of. A rewrite changes only the values it
// is given: the key's spelling, the blanks around '=' and after the value, a comment after it,
// every other line, invalid UTF-8, NUL bytes and a byte order mark all come out as they went in.
//
// The index holds a few words per section and per distinct key, never per line, so that a file
// of a million blank lines or repeated keys costs little more than its bytes.
class IniDocument
{
public:
    // Section name to key to the value's text.
    using Values = std::map<QByteArray, std::map<QByteArray, QByteArray>>;

    // The index counts in 32 bits; settings files are far smaller. A longer text is indexed up
    // to here and written back whole.
    static constexpr qsizetype MaximumIndexedSize = std::numeric_limits<uint32_t>::max();

    explicit IniDocument(QByteArray text = {});

    // The value on the last line that sets the key in the section (a section may come back
    // several times in a file; its keys are read as one): what follows '=' and its blanks, up
    // to a comment (';' outside quotes, or '#' after a blank) and the blanks before it.
    std::optional<QByteArrayView> value(QByteArrayView section, QByteArrayView key) const;

    // The whole text with these values set: on every line that sets one of them the value is
    // replaced; a key a section lacks is added as "Key=text" after the section's last line,
    // and a missing section is added at the end; sections and keys added come in alphabetical
    // order.
    QByteArray withValues(const Values& values) const;

private:
    using Offset = uint32_t;

    // One line as it lies in the text; positions count from the start of the text.
    struct Line
    {
        qsizetype start = 0;
        qsizetype end = 0;       // without the line end
        qsizetype endLength = 0; // "\n", "\r\n" or none on a last line
        bool blank = true;
        qsizetype nameStart = -1; // a section header's name, -1 on other lines
        qsizetype nameLength = 0;
        qsizetype keyStart = -1; // -1 unless the line sets a key
        qsizetype keyLength = 0;
        qsizetype valueStart = 0;
        qsizetype valueEnd = 0;
    };
    struct Section
    {
        Offset nameStart;
        Offset nameLength;
        Offset lastLineStart; // after which a missing key is added
    };
    struct Setting
    {
        Offset lineStart; // of the last line that sets it
        Offset section;
    };
    static constexpr Offset NoSection = std::numeric_limits<Offset>::max();

    Line lineAt(qsizetype start) const;
    QByteArrayView sectionName(const Section& section) const;
    QByteArrayView lineKey(const Line& line) const;
    std::optional<Offset> sectionId(QByteArrayView name) const;
    std::optional<Offset> settingLine(Offset section, QByteArrayView key) const;
    Offset addSection(QByteArrayView name, qsizetype lineStart);
    void addSetting(Offset section, QByteArrayView key, qsizetype lineStart);

    QByteArray m_text;
    qsizetype m_bodyStart = 0; // after a byte order mark
    QByteArray m_lineEnd = "\n";
    std::vector<Section> m_sections;
    std::vector<Setting> m_settings;
    // Open addressing over the entries above: each slot is 0 or an entry's index plus one.
    std::vector<uint32_t> m_sectionSlots;
    std::vector<uint32_t> m_settingSlots;
};
