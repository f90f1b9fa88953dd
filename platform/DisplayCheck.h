// SPDX-License-Identifier: MIT

#pragma once

#include "Failure.h"

#include <QString>
#include <QStringList>
#include <optional>

// Which window system Qt will use, and whether it can be reached and drawn on, found out before
// any QApplication exists: where it cannot, Qt aborts (no display, no plugin) or crashes in its
// painting (an 8-bit PseudoColor screen) instead of saying why.
class DisplayCheck
{
public:
    // The platform list the program hands Qt itself, or nothing when the user chose one or Qt's
    // own choice stands. With an X display reachable, Xwayland is preferred to native Wayland,
    // where windows can be neither placed nor kept on top.
    static std::optional<QString> preferredPlatforms(const QStringList& arguments);

    // The platform plugins Qt will try, first to last, with the preference above applied.
    static QStringList platformCandidates(const QStringList& arguments);

    // The problem in a few words ("cannot connect to a display (DISPLAY is not set)"), or
    // nothing when the GUI can start. The arguments are the program's, for Qt's own -platform
    // and -display options.
    static std::optional<Failure> problem(const QStringList& arguments);
};
