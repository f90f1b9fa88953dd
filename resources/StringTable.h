// SPDX-License-Identifier: MIT

#pragma once

#include <QCoreApplication>
#include <QString>

// The program's string table, by StringId, in the program's language; an unknown id gives an
// empty string.
class StringTable
{
    Q_DECLARE_TR_FUNCTIONS(StringTable)
public:
    static QString load(int stringId);
};
