// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QString>

// Where SoundPlayer's sounds go: Qt Multimedia's sound effect, in a plugin of its own
// (platform/sound/) so that starting the program does not load the sound libraries.
class SoundOutput : public QObject
{
public:
    using QObject::QObject;

    // Plays the sound file at path, stopping the one before; the same file again is not
    // loaded again.
    virtual void play(const QString& path) = 0;
    virtual void stop() = 0;
};
