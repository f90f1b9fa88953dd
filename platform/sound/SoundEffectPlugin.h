// SPDX-License-Identifier: MIT

#pragma once

#include "SoundOutputPlugin.h"

#include <QObject>

// The sound plugin's root object: Qt Multimedia's outputs for SoundPlayer.
class SoundEffectPlugin : public QObject, public SoundOutputPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TorvaneSoundOutputPlugin_iid)
    Q_INTERFACES(SoundOutputPlugin)

public:
    SoundOutput* createOutput(QObject* parent) override;
};
