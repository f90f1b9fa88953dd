// SPDX-License-Identifier: MIT

#pragma once

#include "Failure.h"

#include <QString>
#include <optional>

// Keeps two saves of one settings file apart: an flock on a file beside it, which the system
// lets go of however its holder ends, so that a lock left by a killed program is taken over at
// once and only a live holder is ever waited for. The lock's path is never followed, opened if
// it is anything but a regular file, or waited on when it cannot be a lock.
class SettingsLock
{
public:
    explicit SettingsLock(QString path);
    ~SettingsLock();
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    // Waits while another process holds the lock, for as long as twenty copies of the program
    // closing at once could take. On failure the reason, worded to follow "could not save its
    // settings to PATH: ".
    std::optional<Failure> acquire();

    // Called each time acquire finds the lock held, for tests that need to know a save waits.
    static void setBusyObserver(void (*observer)());

private:
    QString m_path;
    int m_fd = -1;
};
