// SPDX-License-Identifier: MIT

#include "SoundEffectPlugin.h"

#include "SoundEffectOutput.h"

// Makes a new output on each call, left to its parent to delete.
SoundOutput* SoundEffectPlugin::createOutput(QObject* parent)
{
    return new SoundEffectOutput(parent);
}
