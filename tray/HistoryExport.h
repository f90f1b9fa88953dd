// SPDX-License-Identifier: MIT

#pragma once

#include "Failure.h"
#include "HistoryEntry.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The history as a file of its own: CSV with a header row, or a JSON array of entries, both in
// the order the rolls happened.
class HistoryExport
{
public:
    enum class Format
    {
        Csv,
        Json
    };

    static QByteArray bytes(const std::vector<HistoryEntry>& oldestFirst, Format format);
    // Written whole or not at all; the reason when it is not.
    static std::optional<Failure> write(const QString& path, const QByteArray& bytes);
};
