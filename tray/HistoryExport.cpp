// SPDX-License-Identifier: MIT

#include "HistoryExport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStringList>

namespace {

// RFC 4180: a field with a comma, quote or line break is quoted, its quotes doubled.
QString csvField(QString field)
{
    if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
        field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'))) {
        // Doubled before the outer quotes are added, which must stay single: a"b,c becomes
        // "a""b,c".
        field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + field + QLatin1Char('"');
    }
    return field;
}

QByteArray csvRow(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields) {
        // Quoted before joining, so that the commas put between fields are the only bare ones.
        quoted << csvField(field);
    }
    return quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

} // namespace

QByteArray HistoryExport::bytes(const std::vector<HistoryEntry>& oldestFirst, Format format)
{
    if (format == Format::Json) {
        QJsonArray entries;
        for (const HistoryEntry& entry : oldestFirst) {
            entries.append(entry.toJson());
        }
        return QJsonDocument(entries).toJson(QJsonDocument::Indented);
    }
    // These names must keep the order of the values below. The expression is left out here, while
    // the JSON form has it.
    QByteArray csv =
        csvRow({QStringLiteral("time"), QStringLiteral("source"), QStringLiteral("rolled"),
                QStringLiteral("total"), QStringLiteral("dice"), QStringLiteral("command")});
    for (const HistoryEntry& entry : oldestFirst) {
        // Time and source come from toJson so that both formats spell them alike. The names looked
        // up must match the keys toJson writes, or the columns would be empty.
        const QJsonObject json = entry.toJson();
        csv += csvRow({json.value(QStringLiteral("time")).toString(),
                       json.value(QStringLiteral("source")).toString(), entry.rolled, entry.total,
                       entry.dice, entry.command});
    }
    return csv;
}

std::optional<Failure> HistoryExport::write(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file that commit puts in place of the path. A failed open or
    // a short write stops before commit, which leaves an existing file as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) {
        return std::nullopt;
    }
    return Failure{file.errorString()};
}
