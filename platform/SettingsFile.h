// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// The settings file on disk. Only a regular file is ever read or replaced: a FIFO, a device or a
// socket in its place (or at the end of its symbolic links) reads as absent and is never
// written, and so is a file too large to be settings.
class SettingsFile
{
public:
    static constexpr qint64 MaximumSize = qint64(16) * 1024 * 1024;

    // No file at all reads as no bytes and no problem.
    struct Contents
    {
        QByteArray bytes;
        QString problem; // why a file that is there could not be taken, empty if it was
    };

    static Contents read(const QString& path);

    // Under the lock against other writers, reads the file again, hands its bytes to compose
    // and puts what compose returns in its place: written whole to a new file beside it, on
    // disk, then renamed over it. A symbolic link is kept and its target replaced, with the
    // target's permissions. On any failure the file is left as it was and the reason returned.
    static std::optional<QString>
    replace(const QString& path, const std::function<QByteArray(const QByteArray&)>& compose);
};
