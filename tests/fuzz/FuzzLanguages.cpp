// SPDX-License-Identifier: MIT

// The choice of the program's language from the user's list of preferences, which arrives from
// the environment (LANGUAGE is a colon-separated list; LANG and LC_* one name each).

#include "Translations.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList preferred = text.split(QLatin1Char(':'));
    const QStringList shipped{QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es")};

    const QString chosen = Translations::choose(preferred, shipped);
    // Only a language we ship, or English; and a choice stands when it is asked for alone.
    if (!chosen.isEmpty() && !shipped.contains(chosen)) {
        std::abort();
    }
    if (!chosen.isEmpty() && Translations::choose({chosen}, shipped) != chosen) {
        std::abort();
    }
    return 0;
}
