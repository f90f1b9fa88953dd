// SPDX-License-Identifier: MIT

#pragma once

#include "SoundOutput.h"

class QSoundEffect;

// Plays through one QSoundEffect, made on the first sound: it connects to the sound server,
// which a run without sound never needs.
class SoundEffectOutput : public SoundOutput
{
public:
    using SoundOutput::SoundOutput;

    void play(const QString& path) override;
    void stop() override;

private:
    QSoundEffect* m_effect = nullptr;
};
