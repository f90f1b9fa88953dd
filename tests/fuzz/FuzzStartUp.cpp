// SPDX-License-Identifier: MIT

// The command line and the display environment as the program reads them before any window:
// which options it refuses, and which platforms Qt will be asked to try. Lines of the input are
// QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY, XDG_SESSION_TYPE, then one argument each.

#include "DisplayCheck.h"
#include "StartUp.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

namespace {

const char* const Variables[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY",
                                 "XDG_SESSION_TYPE"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size))
            .split(QLatin1Char('\n'));
    QStringList arguments{QStringLiteral("torvane")};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i < qsizetype(std::size(Variables))) {
            if (lines.at(i).isEmpty()) {
                qunsetenv(Variables[i]);
            } else {
                qputenv(Variables[i], lines.at(i).toLocal8Bit());
            }
        } else {
            arguments.append(lines.at(i));
        }
    }

    const StartUp::Request request = StartUp::parse(arguments);
    if (request.unknownOption && !arguments.mid(1).contains(*request.unknownOption) &&
        !request.unknownOption->startsWith(QLatin1Char('-'))) {
        // Named as typed, or by the parser's own name for it.
        std::abort();
    }

    const QStringList candidates = DisplayCheck::platformCandidates(arguments);
    for (const QString& candidate : candidates) {
        if (candidate.isEmpty() || candidate.contains(QLatin1Char(';')) ||
            candidate.contains(QLatin1Char(':')) || candidate != candidate.toLower()) {
            std::abort();
        }
    }
    if (DisplayCheck::preferredPlatforms(arguments) &&
        (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
         candidates != QStringList{QStringLiteral("xcb"), QStringLiteral("wayland")})) {
        std::abort();
    }
    return 0;
}
