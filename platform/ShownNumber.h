// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <cstdint>

// Numbers as every window shows them, so that the grid's tooltip and the statistics window read
// alike: the locale's decimal separator, and no group separators, as the grid's cells, the
// copied totals and the command line write whole numbers.
namespace ShownNumber {

QString whole(int64_t value);
// With places decimals; a value that rounds to zero has no sign.
QString decimal(double value, int places);

} // namespace ShownNumber
