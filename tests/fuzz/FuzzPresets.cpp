// SPDX-License-Identifier: MIT

// Any bytes as the settings file, read for the dice tray's presets: the presets written back
// over it read as the same presets, byte for byte where they came from the file, a second write
// changes nothing, and a preset added to them is read back after them. Values written by hand
// with a double quote, ';' or '#' are the exception: the settings file reads those as a quoted
// value or a comment, so such a preset may take in, or lose, a comment when it moves to another
// line (the tray writes none of them); those inputs are only read and written, for the sanitizers.

#include "PresetList.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void expect(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

void expectSame(const PresetList& read, const PresetList& written)
{
    expect(read.size() == written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        const PresetList::Preset& a = read.presets()[i];
        const PresetList::Preset& b = written.presets()[i];
        expect(a.stored == b.stored && a.readable == b.readable && a.name == b.name &&
               a.expression == b.expression);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const QByteArray settings(reinterpret_cast<const char*>(data), qsizetype(size));
    if (settings.contains('"') || settings.contains(';') || settings.contains('#')) {
        PresetList::fromSettings(settings).writtenOver(settings);
        return 0;
    }
    const PresetList presets = PresetList::fromSettings(settings);
    for (const PresetList::Preset& preset : presets.presets()) {
        expect(!preset.stored.trimmed().isEmpty());
        expect(!preset.readable || PresetList::isValidName(preset.name));
    }

    const QByteArray written = presets.writtenOver(settings);
    expectSame(PresetList::fromSettings(written), presets);
    expect(presets.writtenOver(written) == written);

    PresetList added = presets;
    added.add(QStringLiteral("Attack"), QStringLiteral("1d20+5"));
    const PresetList again = PresetList::fromSettings(added.writtenOver(settings));
    expectSame(again, added);
    expect(again.presets().back().readable);
    return 0;
}
