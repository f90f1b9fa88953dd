// SPDX-License-Identifier: MIT

#include "HistoryEntry.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

// Turns an entry into a line of text, and into a JSON object and back. toJson and fromJson share
// these keys and source names; changing one makes entries stored under the old one unreadable,
// because fromJson refuses an object that lacks any key.
const QString TimeKey = QStringLiteral("time");
const QString SourceKey = QStringLiteral("source");
const QString RolledKey = QStringLiteral("rolled");
const QString ExpressionKey = QStringLiteral("expression");
const QString TotalKey = QStringLiteral("total");
const QString DiceKey = QStringLiteral("dice");
const QString CommandKey = QStringLiteral("command");
const QString TraySource = QStringLiteral("tray");
const QString DialogSource = QStringLiteral("dialog");

} // namespace

QString HistoryEntry::text() const
{
    const QString when = QLocale().toString(time.toLocalTime().time(), QLocale::ShortFormat);
    // One arg call with all the values fills the markers in a single pass, so a "%1" inside a
    // command stays as it is.
    return QCoreApplication::translate("HistoryEntry", "%1  %2: %3 = %4  (%5)")
        .arg(when, rolled, dice, total, command);
}

QJsonObject HistoryEntry::toJson() const
{
    // Stored in UTC, so the moment does not depend on the time zone of the run that reads it;
    // text() turns it back to local time.
    return QJsonObject{{TimeKey, time.toUTC().toString(Qt::ISODateWithMs)},
                       {SourceKey, source == Source::Tray ? TraySource : DialogSource},
                       {RolledKey, rolled},
                       {ExpressionKey, expression},
                       {TotalKey, total},
                       {DiceKey, dice},
                       {CommandKey, command}};
}

std::optional<HistoryEntry> HistoryEntry::fromJson(const QJsonObject& object)
{
    for (const QString& key :
         {TimeKey, SourceKey, RolledKey, ExpressionKey, TotalKey, DiceKey, CommandKey}) {
        // An empty string passes, as an entry may have no expression; a missing key or a number
        // does not.
        if (!object.value(key).isString()) {
            return std::nullopt;
        }
    }
    HistoryEntry entry;
    entry.time = QDateTime::fromString(object.value(TimeKey).toString(), Qt::ISODateWithMs);
    const QString source = object.value(SourceKey).toString();
    // An unknown source must be refused here, or the choice below would take it for Dialog.
    if (!entry.time.isValid() || (source != TraySource && source != DialogSource)) {
        return std::nullopt;
    }
    entry.source = source == TraySource ? Source::Tray : Source::Dialog;
    entry.rolled = object.value(RolledKey).toString();
    entry.expression = object.value(ExpressionKey).toString();
    entry.total = object.value(TotalKey).toString();
    entry.dice = object.value(DiceKey).toString();
    entry.command = object.value(CommandKey).toString();
    return entry;
}
