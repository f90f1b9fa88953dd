// SPDX-License-Identifier: MIT

#pragma once

#include <QtPlugin>

class QObject;
class SoundOutput;

// What the sound plugin offers: outputs, each owned by its parent.
class SoundOutputPlugin
{
public:
    virtual ~SoundOutputPlugin() = default;
    virtual SoundOutput* createOutput(QObject* parent) = 0;
};

#define TorvaneSoundOutputPlugin_iid "io.github.torvane.SoundOutputPlugin/1.0"
Q_DECLARE_INTERFACE(SoundOutputPlugin, TorvaneSoundOutputPlugin_iid)
