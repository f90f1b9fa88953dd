// SPDX-License-Identifier: MIT

// Any bytes as XDG_CONFIG_HOME and HOME (the input split at its first NUL): the settings path is
// the first absolute one of them, byte for byte, or none at all when its bytes are not UTF-8,
// never another directory. Checked against a UTF-8 reading of its own.

#include "ProfileStore.h"

#include <QByteArray>
#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <stdlib.h>

namespace {

const QString Organization = QStringLiteral("TorvaneApp");
const QString Application = QStringLiteral("fuzz");
const QByteArray FileInDirectory = "/TorvaneApp/fuzz.conf";

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
// nothing beyond U+10FFFF.
bool isUtf8(const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size();) {
        const auto lead = uint8_t(bytes.at(i));
        int length = 1;
        uint32_t point = lead;
        uint32_t least = 0;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07U;
            least = 0x10000;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0FU;
            least = 0x800;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1FU;
            least = 0x80;
        } else if (lead >= 0x80) {
            return false;
        }
        if (i + length > bytes.size()) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            const auto next = uint8_t(bytes.at(i + k));
            if ((next & 0xC0U) != 0x80U) {
                return false;
            }
            point = point << 6 | (next & 0x3FU);
        }
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// A path that cleaning leaves as it is: no empty, "." or ".." part, no '/' at the end.
bool isClean(const QByteArray& path)
{
    for (const QByteArray& part : path.mid(1).split('/')) {
        if (part.isEmpty() || part == "." || part == "..") {
            return false;
        }
    }
    return true;
}

void setVariable(const char* name, const QByteArray& value, bool set)
{
    if (set) {
        setenv(name, value.constData(), 1);
    } else {
        unsetenv(name);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype split = input.indexOf('\0');
    // The environment holds no NUL: each variable ends at the next one.
    const QByteArray configHome = input.left(split < 0 ? input.size() : split);
    const QByteArray rest = split < 0 ? QByteArray() : input.mid(split + 1);
    const QByteArray home = rest.left(rest.indexOf('\0') < 0 ? rest.size() : rest.indexOf('\0'));
    setVariable("XDG_CONFIG_HOME", configHome, !configHome.isEmpty());
    setVariable("HOME", home, split >= 0 && !home.isEmpty());

    const QByteArray path =
        QFile::encodeName(ProfileStore::settingsPath(Organization, Application));
    QByteArray chosen;
    if (configHome.startsWith('/')) {
        chosen = configHome;
    } else if (split >= 0 && home.startsWith('/')) {
        chosen = home + "/.config";
    }
    if (chosen.isEmpty() || !isUtf8(chosen)) {
        if (!path.isEmpty()) {
            std::abort();
        }
        return 0;
    }
    if (!path.endsWith(FileInDirectory) || (isClean(chosen) && path != chosen + FileInDirectory)) {
        std::abort();
    }
    return 0;
}
