// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>

// Whole files for tests that set up or inspect what the program reads and writes.
namespace TestFiles {

// Creates the file's directory and writes contents over the file; a failure fails the test.
void write(const QString& path, const QByteArray& contents);
// The file's bytes; empty when it cannot be read.
QByteArray read(const QString& path);

} // namespace TestFiles
