// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

class SoundOutput;

// Plays the program's short sounds, one at a time, without waiting for them. The output comes
// from the sound plugin, loaded on the first sound; without the plugin the program is silent
// and says why once on standard error.
class SoundPlayer : public QObject
{
    Q_OBJECT
public:
    explicit SoundPlayer(QObject* parent = nullptr);

    // Stops any sound still playing.
    void stop();
    // Starts the data file fileName; a file that cannot be found plays nothing and leaves
    // any sound playing alone.
    void playAsync(const QString& fileName);

Q_SIGNALS:
    void stopRequested();
    void playRequested(const QString& resolvedPath);

private:
    SoundOutput* output();

    SoundOutput* m_output = nullptr;
};
