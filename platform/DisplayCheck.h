// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Whether the window system Qt is about to use can be reached and drawn on, found out before
// any QApplication exists: where it cannot, Qt aborts (no display) or crashes in its painting
// (an 8-bit PseudoColor screen) instead of saying why.
class DisplayCheck
{
public:
    // The problem in a few words ("cannot connect to a display (DISPLAY is not set)"), or
    // nothing when the GUI can start. The arguments are the program's, for Qt's own -platform
    // and -display options.
    static std::optional<QString> problem(const QStringList& arguments);
};
