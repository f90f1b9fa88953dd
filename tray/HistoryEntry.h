// SPDX-License-Identifier: MIT

#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// One line of the dice tray's history: a roll of the tray or a press of the dialog's Roll.
struct HistoryEntry
{
    enum class Source
    {
        Tray,
        Dialog
    };

    QDateTime time;
    Source source = Source::Tray;
    // What was rolled as the user reads it: "4d6dl1", or "100 × 3d6+2" for a press.
    QString rolled;
    // What Repeat rolls in the tray; empty when nothing can be rolled again.
    QString expression;
    // The total, or for a press of several totals their mean.
    QString total;
    // The dice with their marks, or a press's summary.
    QString dice;
    // The command line that gives the same result, or why there is none.
    QString command;

    // The entry as one line of text, as Copy gives it.
    QString text() const;

    QJsonObject toJson() const;
    // None when the object is not an entry.
    static std::optional<HistoryEntry> fromJson(const QJsonObject& object);
};
