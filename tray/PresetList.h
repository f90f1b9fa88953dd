// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The presets of the settings file's [Presets] section: keys 1, 2, … in order, each value
// NAME|EXPRESSION, so that they can be written by hand. A value that is no preset stays as it
// is, in its place. An empty value is a preset taken away: the file has no way to lose a key.
class PresetList
{
public:
    static const QByteArray Section;
    static constexpr QChar Separator = QLatin1Char('|');
    // Besides the separator, what the settings file would read as a comment or a quote.
    static const QString ForbiddenInNames;

    struct Preset
    {
        QString name;
        QString expression;
        // The value as the file has it; a preset read from it is written back byte for byte.
        QByteArray stored;
        bool readable = true;
    };

    // The presets in the settings text, read up to the first key that is not there.
    static PresetList fromSettings(const QByteArray& settingsText);

    const std::vector<Preset>& presets() const { return m_presets; }
    std::size_t size() const { return m_presets.size(); }

    // A name is not blank and holds none of ForbiddenInNames and no line break.
    static bool isValidName(const QString& name);
    // The expression as the engine writes it, which holds no comment.
    void add(const QString& name, const QString& expression);
    void rename(std::size_t index, const QString& name);
    void remove(std::size_t index);
    // Swaps the preset with its neighbour in that direction; false at either end.
    bool move(std::size_t index, int direction);

    // The settings text with the presets written over those of settingsText, only the keys
    // whose value changed rewritten.
    QByteArray writtenOver(const QByteArray& settingsText) const;

private:
    static Preset presetOf(const QByteArray& stored);

    std::vector<Preset> m_presets;
};
