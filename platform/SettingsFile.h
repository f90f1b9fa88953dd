// SPDX-License-Identifier: MIT

#pragma once

#include "Failure.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

// The settings file on disk. Only a regular file is ever read or replaced: a FIFO, a device or a
// socket in its place (or at the end of its symbolic links) reads as absent and is never
// written, and so is a file too large to be settings.
class SettingsFile
{
public:
    static constexpr qint64 MaximumSize = qint64(16) * 1024 * 1024;

    // No file at all reads as no bytes; a file that is there but cannot be taken, as why not.
    static std::variant<QByteArray, Failure> read(const QString& path);

    // The bytes read, or none when the file could not be taken.
    static QByteArray bytesOrNone(const std::variant<QByteArray, Failure>& read);

    // Under the lock against other writers (SettingsLock, on lockPath()), removes what saves no
    // longer running left (temporaryPrefix() and six letters or digits), reads the file again,
    // hands its bytes to compose and puts what compose returns in its place: written whole to a
    // new file beside it with the old one's owner, group and mode, on disk, then renamed over
    // it. A symbolic link is kept and its target replaced. On any failure the file is left as
    // it was and the reason returned.
    static std::optional<Failure>
    replace(const QString& path, const std::function<QByteArray(const QByteArray&)>& compose);

    // The lock of the settings file at this path.
    static QString lockPath(const QString& path);

    // The start of the name of a save's temporary file beside the file of this name: a hidden
    // name of a shape no file of the user's has ("torvane.conf.backup" is not one).
    static QString temporaryPrefix(const QString& fileName);

    // The points of a save between which it can be stopped, for tests that stop it there.
    enum class Step
    {
        Locked,  // nothing written yet
        Written, // the temporary file is whole and on disk
        Renamed, // it has replaced the file
    };
    static void setStepObserver(void (*observer)(Step));

    // The reasons shared with the lock.
    static QString systemError(int error);
    static QString notRegularProblem();
};
