// SPDX-License-Identifier: MIT

#include "ShownNumber.h"

#include <QLocale>
#include <cmath>

namespace {

// Formats whole numbers and fixed-place decimals through one copy of the default locale with
// grouping switched off.
QLocale shownLocale()
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

namespace ShownNumber {

QString whole(int64_t value)
{
    return shownLocale().toString(qlonglong(value));
}

QString decimal(double value, int places)
{
    // With two places, -0.001 scales to -0.1 and rounds to negative zero, which compares equal to
    // 0.0.
    const double scale = std::pow(10.0, places);
    // -0.001 shown with two places would read "-0.00".
    const double shown = std::round(value * scale) == 0.0 ? 0.0 : value;
    return shownLocale().toString(shown, 'f', places);
}

} // namespace ShownNumber
