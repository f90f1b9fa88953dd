// SPDX-License-Identifier: MIT

#include "IniDocument.h"

#include <QHashFunctions>
#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Reads and rewrites INI text without building a tree of it. The constructor walks the lines once
// and records offsets into the text, found again through two hash tables: a section name leads to
// an id, and the id with a key leads to the start of a line. That line is then parsed afresh by
// lineAt for the value. A rewrite asks the index only which keys and sections are missing, then
// walks the whole text again, copying it around the replaced values. The offsets stay valid
// because no method changes the text after construction.
constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF");
// A power of two, and tables grow only by doubling, so size minus one can serve as a bit mask.
constexpr size_t MinimumSlots = 16;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Searches by length, so a NUL byte does not end the search; an empty range gives null.
const char* find(const char* from, const char* to, char c)
{
    return static_cast<const char*>(std::memchr(from, c, size_t(to - from)));
}

// The hash tables are open addressing over entries kept elsewhere. A slot is 0, or an entry's
// index plus one in its low bits (as many as the table's size takes) under the top bits of the
// entry's hash, which spare most probes a look at the entry and the text it names.
unsigned indexBits(const std::vector<uint32_t>& slots)
{
    // For a power of two the trailing zero bits are its logarithm: 16 slots give 4. The table must
    // not be empty, as the count is undefined for 0.
    return unsigned(__builtin_ctzll(slots.size()));
}

// The slot is taken from the hash's low bits, which alone would cluster.
uint64_t mixed(size_t hash)
{
    uint64_t bits = hash;
    bits ^= bits >> 33;
    bits *= 0xff51afd7ed558ccdULL;
    bits ^= bits >> 33;
    return bits;
}

// Taken from the upper half of the hash while the slot comes from the lower, so entries that
// collide on a slot can still differ here. With 16 slots, 28 bits remain for it.
uint32_t fingerprint(uint64_t mixedHash, unsigned indexBits)
{
    return uint32_t(mixedHash >> 32) >> indexBits;
}

uint32_t slotValue(const std::vector<uint32_t>& slots, size_t hash, size_t entry)
{
    const unsigned bits = indexBits(slots);
    // The index plus one fits below the fingerprint because a table is at most half full: 16 slots
    // hold up to 8 entries, so the number reaches 8 and needs 4 bits. It is at least 1, so a used
    // slot is never 0, even when the fingerprint is.
    return fingerprint(mixed(hash), bits) << bits | uint32_t(entry + 1);
}

// The entry a slot that is not empty holds.
size_t entryIn(const std::vector<uint32_t>& slots, size_t slot)
{
    // On an empty slot the subtraction would wrap around, so callers test for 0 first.
    return size_t(slots[slot] & uint32_t(slots.size() - 1)) - 1;
}

// The slot of the entry that matches, or the empty slot where it would go.
template <typename Matches>
size_t findSlot(const std::vector<uint32_t>& slots, size_t hash, Matches matches)
{
    const unsigned bits = indexBits(slots);
    const size_t mask = slots.size() - 1;
    const uint64_t mixedHash = mixed(hash);
    const uint32_t print = fingerprint(mixedHash, bits);
    // Linear probing, wrapping at the end of the table. It ends because at least half the slots
    // are empty, and an empty slot proves absence because entries are never removed. An equal
    // fingerprint is only a hint; matches decides.
    for (size_t slot = size_t(mixedHash) & mask;; slot = (slot + 1) & mask) {
        const uint32_t value = slots[slot];
        if (value == 0 || ((value >> bits) == print && matches(entryIn(slots, slot)))) {
            return slot;
        }
    }
}

// At most half full, so that probes stay short. The entries go into the new table a block at a
// time, their slots fetched from memory first: in a large table each would otherwise wait for
// its own.
template <typename HashOf>
void makeRoomForOneMore(std::vector<uint32_t>& slots, size_t entries, HashOf hashOf)
{
    // With 16 slots, the eighth entry still fits (8 * 2 = 16) and the ninth doubles the table to
    // 32. An empty table starts at 16. Growing moves entries, so a slot found before this call is
    // no longer valid.
    if ((entries + 1) * 2 <= slots.size()) {
        return;
    }
    constexpr size_t Block = 16;
    std::vector<uint32_t> grown(std::max(MinimumSlots, slots.size() * 2), 0);
    const size_t mask = grown.size() - 1;
    for (size_t first = 0; first < entries; first += Block) {
        const size_t count = std::min(Block, entries - first);
        std::array<size_t, Block> hashes = {};
        for (size_t i = 0; i < count; ++i) {
            hashes[i] = hashOf(first + i);
            __builtin_prefetch(&grown[size_t(mixed(hashes[i])) & mask], 1);
        }
        for (size_t i = 0; i < count; ++i) {
            // The entries are known to differ, so the search refuses every match and stops at the
            // first empty slot without comparing any text.
            grown[findSlot(grown, hashes[i], [](size_t) { return false; })] =
                slotValue(grown, hashes[i], first + i);
        }
    }
    slots = std::move(grown);
}

size_t sectionHash(QByteArrayView name)
{
    return qHash(name, 0);
}

size_t settingHash(uint32_t section, QByteArrayView key)
{
    // The section id is the hash seed, which spreads a key name used in many sections over
    // different slots.
    return qHash(key, section);
}

// Wraps the bytes without copying them, for lookups in maps keyed by QByteArray. The result must
// not outlive the text.
QByteArray rawBytes(QByteArrayView text)
{
    return QByteArray::fromRawData(text.data(), text.size());
}

} // namespace

IniDocument::IniDocument(QByteArray text)
    : m_text(std::move(text))
{
    // Left in the first line, the mark would stand before a '[' and hide the section header.
    if (QByteArrayView(m_text).startsWith(ByteOrderMark)) {
        m_bodyStart = ByteOrderMark.size();
    }
    const qsizetype indexed = std::min(m_text.size(), MaximumIndexedSize);
    Offset section = NoSection;
    for (qsizetype start = m_bodyStart; start < indexed;) {
        const Line line = lineAt(start);
        // Only the first line decides the line end given to added lines; existing lines keep their
        // own.
        if (start == m_bodyStart && line.endLength == 2) {
            m_lineEnd = "\r\n";
        }
        if (line.nameStart >= 0) {
            section = addSection(QByteArrayView(m_text).sliced(line.nameStart, line.nameLength),
                                 line.start);
        } else if (!line.blank && section != NoSection) {
            // Comments count as lines of the section but blank lines do not, so an added key lands
            // before the blank lines that separate it from the next header. Keys above the first
            // header belong to no section and are not indexed.
            m_sections[section].lastLineStart = Offset(line.start);
            if (line.keyStart >= 0) {
                addSetting(section, lineKey(line), line.start);
            }
        }
        start = line.end + line.endLength;
    }
}

// Expects the position of a line's first byte. Indexing, lookup and rewriting all parse through
// here, so they agree on what a key and its value are.
IniDocument::Line IniDocument::lineAt(qsizetype start) const
{
    const char* data = m_text.constData();
    Line line;
    line.start = start;
    const char* newline = find(data + start, data + m_text.size(), '\n');
    line.end = newline ? newline - data : m_text.size();
    if (newline) {
        line.endLength = 1;
        if (line.end > start && data[line.end - 1] == '\r') {
            --line.end;
            line.endLength = 2;
        }
    }
    qsizetype first = start;
    while (first < line.end && isBlank(data[first])) {
        ++first;
    }
    qsizetype last = line.end;
    while (last > first && isBlank(data[last - 1])) {
        --last;
    }
    line.blank = first == last;
    if (line.blank) {
        return line;
    }
    if (data[first] == '[') {
        // The name runs to the first ']', blanks inside the brackets included. Without a ']' the
        // line is tried as a key instead.
        if (const char* close = find(data + first + 1, data + last, ']')) {
            line.nameStart = first + 1;
            line.nameLength = close - (data + line.nameStart);
            return line;
        }
    }
    const char* equals = find(data + first, data + last, '=');
    if (!equals) {
        return line;
    }
    qsizetype keyEnd = equals - data;
    while (keyEnd > first && isBlank(data[keyEnd - 1])) {
        --keyEnd;
    }
    if (keyEnd == first) {
        return line;
    }
    line.keyStart = first;
    line.keyLength = keyEnd - first;
    line.valueStart = equals - data + 1;
    while (line.valueStart < line.end && isBlank(data[line.valueStart])) {
        ++line.valueStart;
    }
    bool quoted = false;
    qsizetype pos = line.valueStart;
    // In k = "a;b" ; note the first ';' is inside quotes, so the value is "a;b", quotes included.
    // a#b is a value as a whole, while a #b ends after a. An unclosed quote takes in the rest of
    // the line.
    for (; pos < line.end; ++pos) {
        const char c = data[pos];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted &&
                   (c == ';' || (c == '#' && (pos == line.valueStart || isBlank(data[pos - 1]))))) {
            break;
        }
    }
    while (pos > line.valueStart && isBlank(data[pos - 1])) {
        --pos;
    }
    // A value written where there was none goes right after '=', before any blanks and comment.
    if (pos == line.valueStart) {
        // In "k= ; note" the scan stops at ';' without a value, so the position moves back to just
        // after '='. Setting 5 then gives "k=5 ; note".
        line.valueStart = equals - data + 1;
        pos = line.valueStart;
    }
    line.valueEnd = pos;
    return line;
}

QByteArrayView IniDocument::sectionName(const Section& section) const
{
    return QByteArrayView(m_text).sliced(section.nameStart, section.nameLength);
}

QByteArrayView IniDocument::lineKey(const Line& line) const
{
    return QByteArrayView(m_text).sliced(line.keyStart, line.keyLength);
}

std::optional<IniDocument::Offset> IniDocument::sectionId(QByteArrayView name) const
{
    // findSlot needs at least one slot, and a document without sections has no table.
    if (m_sectionSlots.empty()) {
        return std::nullopt;
    }
    const size_t slot = findSlot(m_sectionSlots, sectionHash(name),
                                 [&](size_t id) { return sectionName(m_sections[id]) == name; });
    if (m_sectionSlots[slot] == 0) {
        return std::nullopt;
    }
    return Offset(entryIn(m_sectionSlots, slot));
}

std::optional<IniDocument::Offset> IniDocument::settingLine(Offset section,
                                                            QByteArrayView key) const
{
    if (m_settingSlots.empty()) {
        return std::nullopt;
    }
    const size_t slot = findSlot(m_settingSlots, settingHash(section, key), [&](size_t id) {
        const Setting& setting = m_settings[id];
        // Different keys can share a fingerprint, so the section and the key's text, read again
        // from its line, are compared.
        return setting.section == section && lineKey(lineAt(setting.lineStart)) == key;
    });
    if (m_settingSlots[slot] == 0) {
        return std::nullopt;
    }
    return m_settings[entryIn(m_settingSlots, slot)].lineStart;
}

// The name must be a view into m_text, since its offset is computed from its address.
IniDocument::Offset IniDocument::addSection(QByteArrayView name, qsizetype lineStart)
{
    if (const std::optional<Offset> known = sectionId(name)) {
        // A section that comes back keeps its id, so its keys merge with the earlier ones, and
        // missing keys will go into its latest part.
        m_sections[*known].lastLineStart = Offset(lineStart);
        return *known;
    }
    makeRoomForOneMore(m_sectionSlots, m_sections.size(),
                       [this](size_t id) { return sectionHash(sectionName(m_sections[id])); });
    const auto id = Offset(m_sections.size());
    m_sections.push_back(
        Section{Offset(name.data() - m_text.constData()), Offset(name.size()), Offset(lineStart)});
    const size_t hash = sectionHash(name);
    m_sectionSlots[findSlot(m_sectionSlots, hash, [](size_t) { return false; })] =
        slotValue(m_sectionSlots, hash, id);
    return id;
}

void IniDocument::addSetting(Offset section, QByteArrayView key, qsizetype lineStart)
{
    // Room is made before the search, because the empty slot it may return is where the new entry
    // goes.
    makeRoomForOneMore(m_settingSlots, m_settings.size(), [this](size_t id) {
        const Setting& setting = m_settings[id];
        return settingHash(setting.section, lineKey(lineAt(setting.lineStart)));
    });
    const size_t hash = settingHash(section, key);
    const size_t slot = findSlot(m_settingSlots, hash, [&](size_t id) {
        const Setting& setting = m_settings[id];
        return setting.section == section && lineKey(lineAt(setting.lineStart)) == key;
    });
    if (m_settingSlots[slot] != 0) {
        // A repeated key only moves to its newer line, so the last one wins and the index does not
        // grow.
        m_settings[entryIn(m_settingSlots, slot)].lineStart = Offset(lineStart);
        return;
    }
    m_settingSlots[slot] = slotValue(m_settingSlots, hash, m_settings.size());
    m_settings.push_back(Setting{Offset(lineStart), section});
}

// The view points into this document's text and is valid only as long as that is. A key set to
// nothing gives an empty value, a missing key gives nullopt.
std::optional<QByteArrayView> IniDocument::value(QByteArrayView section, QByteArrayView key) const
{
    const std::optional<Offset> id = sectionId(section);
    if (!id) {
        return std::nullopt;
    }
    const std::optional<Offset> start = settingLine(*id, key);
    if (!start) {
        return std::nullopt;
    }
    const Line line = lineAt(*start);
    return QByteArrayView(m_text).sliced(line.valueStart, line.valueEnd - line.valueStart);
}

// Works in two passes: the first sorts out what has to be added and where, the second copies the
// text line by line and puts in the changes.
QByteArray IniDocument::withValues(const Values& values) const
{
    using Key = std::map<QByteArray, QByteArray>::value_type;
    // Keys each existing section lacks, by the line they follow; then sections the text lacks.
    std::map<qsizetype, std::vector<const Key*>> addedAfterLine;
    std::vector<const Values::value_type*> addedSections;
    for (const Values::value_type& section : values) {
        const std::optional<Offset> id = sectionId(section.first);
        if (!id) {
            addedSections.push_back(&section);
            continue;
        }
        for (const Key& key : section.second) {
            if (!settingLine(*id, key.first)) {
                // The pointers refer to entries of values, which stays unchanged during the call.
                addedAfterLine[m_sections[*id].lastLineStart].push_back(&key);
            }
        }
    }
    const auto appendKey = [this](QByteArray& out, const Key& key) {
        out.append(key.first).append('=').append(key.second).append(m_lineEnd);
    };

    QByteArray out;
    out.reserve(m_text.size() + 64 * qsizetype(values.size()) + 256);
    out.append(QByteArrayView(m_text).first(m_bodyStart));
    // Null above the first header and in sections that are not to change, whose lines are then
    // copied as they are.
    const std::map<QByteArray, QByteArray>* sectionValues = nullptr;
    for (qsizetype start = m_bodyStart; start < m_text.size();) {
        const Line line = lineAt(start);
        const qsizetype next = line.end + line.endLength;
        if (line.nameStart >= 0) {
            const auto found = values.find(
                rawBytes(QByteArrayView(m_text).sliced(line.nameStart, line.nameLength)));
            sectionValues = found == values.end() ? nullptr : &found->second;
        }
        const QByteArray* newValue = nullptr;
        if (sectionValues && line.keyStart >= 0) {
            const auto found = sectionValues->find(rawBytes(lineKey(line)));
            newValue = found == sectionValues->end() ? nullptr : &found->second;
        }
        if (newValue) {
            // Copying up to valueStart keeps the indentation, the key's spelling and the blanks
            // around '='.
            out.append(QByteArrayView(m_text).sliced(start, line.valueStart - start))
                .append(*newValue);
            // Where there was no value, a '#' right after '=' started a comment; after a value
            // only a blank before it does.
            if (line.valueEnd < line.end && m_text.at(line.valueEnd) == '#') {
                // Setting 5 in "k=#c" gives "k=5 #c"; as "k=5#c" the comment would become part of
                // the value.
                out.append(' ');
            }
            out.append(QByteArrayView(m_text).sliced(line.valueEnd, next - line.valueEnd));
        } else {
            out.append(QByteArrayView(m_text).sliced(start, next - start));
        }
        if (const auto added = addedAfterLine.find(start); added != addedAfterLine.end()) {
            // A last line without a line end needs one first: adding y=2 to "[a]\nx=1" gives
            // "[a]\nx=1\ny=2\n".
            if (line.endLength == 0) {
                out.append(m_lineEnd);
            }
            for (const Key* key : added->second) {
                appendKey(out, *key);
            }
        }
        start = next;
    }
    for (const Values::value_type* section : addedSections) {
        // A blank line sets the new section off from what precedes it, after any missing line end
        // is supplied. A text that is empty apart from a byte order mark gets neither.
        if (out.size() > m_bodyStart) {
            if (!out.endsWith('\n')) {
                out.append(m_lineEnd);
            }
            out.append(m_lineEnd);
        }
        out.append('[').append(section->first).append(']').append(m_lineEnd);
        for (const Key& key : section->second) {
            appendKey(out, key);
        }
    }
    return out;
}
