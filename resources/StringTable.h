#pragma once

#include <QString>

// The program's string table, by StringId; an unknown id gives an empty string.
class StringTable
{
public:
    static QString load(int stringId);
};
