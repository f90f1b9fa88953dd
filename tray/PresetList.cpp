// SPDX-License-Identifier: MIT

#include "PresetList.h"

#include "IniDocument.h"

#include <algorithm>

// Turns the presets section of the settings text into an ordered list and writes an edited list
// back with as few changes as possible. Reading, adding and renaming all go through presetOf, so a
// preset made in the program is split and checked just as one read from the file. A preset's
// position in the list decides its key, so removing or moving one shifts values between keys,
// which writtenOver finds by comparing each key with the settings text it is given.
const QByteArray PresetList::Section = QByteArrayLiteral("Presets");
const QString PresetList::ForbiddenInNames = QStringLiteral("|;#\"");

namespace {

QByteArray keyOf(std::size_t index)
{
    // Indexes count from 0 and keys from 1, so index 0 is key "1".
    return QByteArray::number(qulonglong(index) + 1);
}

// The settings file drops the blanks around a value in some places and keeps them in others (a
// carriage return ending the file, blanks before the end of a line); a value written with them
// would come back changed, and written again, changed again.
QByteArray storedOf(QByteArrayView value)
{
    return value.trimmed().toByteArray();
}

} // namespace

PresetList::Preset PresetList::presetOf(const QByteArray& stored)
{
    Preset preset;
    preset.stored = stored;
    const QString text = QString::fromUtf8(stored);
    const qsizetype bar = text.indexOf(Separator);
    // The bar must exist and not come first. Bytes that are not valid UTF-8 fail the round trip,
    // since decoding replaces them.
    preset.readable = bar > 0 && text.toUtf8() == stored;
    if (preset.readable) {
        preset.name = text.left(bar).trimmed();
        // Only the first bar separates: "A|1d6|2" has the expression "1d6|2".
        preset.expression = text.mid(bar + 1).trimmed();
        preset.readable = isValidName(preset.name) && !preset.expression.isEmpty();
    }
    return preset;
}

PresetList PresetList::fromSettings(const QByteArray& settingsText)
{
    const IniDocument document(settingsText);
    PresetList list;
    for (std::size_t index = 0;; ++index) {
        const std::optional<QByteArrayView> value = document.value(Section, keyOf(index));
        if (!value) {
            break;
        }
        // An emptied key is skipped without ending the list: with key 2 empty, key 3 becomes index
        // 1 and is written as key 2 next time.
        if (!value->trimmed().isEmpty()) {
            list.m_presets.push_back(presetOf(storedOf(*value)));
        }
    }
    return list;
}

bool PresetList::isValidName(const QString& name)
{
    if (name.trimmed().isEmpty()) {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return ForbiddenInNames.contains(c) || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    });
}

void PresetList::add(const QString& name, const QString& expression)
{
    // A value takes one line of the file, so line feeds become blanks.
    const QString single = QString(expression).replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_presets.push_back(presetOf((name.trimmed() + Separator + single.trimmed()).toUtf8()));
}

void PresetList::rename(std::size_t index, const QString& name)
{
    Preset& preset = m_presets.at(index);
    preset = presetOf((name.trimmed() + Separator + preset.expression).toUtf8());
}

void PresetList::remove(std::size_t index)
{
    m_presets.erase(m_presets.begin() + qsizetype(index));
}

bool PresetList::move(std::size_t index, int direction)
{
    // Signed, so that index 0 moved by -1 gives -1 and is refused instead of wrapping round.
    const auto other = qsizetype(index) + direction;
    if (index >= m_presets.size() || other < 0 || other >= qsizetype(m_presets.size())) {
        return false;
    }
    std::swap(m_presets[index], m_presets[std::size_t(other)]);
    return true;
}

QByteArray PresetList::writtenOver(const QByteArray& settingsText) const
{
    const IniDocument document(settingsText);
    IniDocument::Values values;
    auto& section = values[Section];
    std::size_t index = 0;
    for (; index < m_presets.size(); ++index) {
        const std::optional<QByteArrayView> current = document.value(Section, keyOf(index));
        // Compared without outer blanks, so a value that differs only in these is left as it
        // stands.
        if (!current || storedOf(*current) != m_presets[index].stored) {
            section[keyOf(index)] = m_presets[index].stored;
        }
    }
    // The keys beyond the last preset are emptied, up to the first one the file lacks.
    for (;; ++index) {
        // With A, B and C in the file and A removed, keys 1 and 2 become B and C, and key 3 is
        // emptied here.
        const std::optional<QByteArrayView> current = document.value(Section, keyOf(index));
        if (!current) {
            break;
        }
        if (!current->isEmpty()) {
            section[keyOf(index)] = QByteArray();
        }
    }
    if (section.empty()) {
        return settingsText;
    }
    return document.withValues(values);
}
