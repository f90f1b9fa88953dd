#include "StringTable.h"

#include "ResourceIds.h"

QString StringTable::load(int stringId)
{
    switch (stringId) {
    case StringId::AboutMenuItem:
        return QStringLiteral("&About Torvane...");
    case StringId::OptionsMenuItem:
        return QStringLiteral("&Options");
    case StringId::RegistryKey:
        return QStringLiteral("TorvaneApp");
    }
    return {};
}
