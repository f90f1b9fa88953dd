// SPDX-License-Identifier: MIT

#include "SoundEffectOutput.h"

#include <QSoundEffect>
#include <QUrl>

// One effect, created by the first play and owned by this object, serves later sounds; stopping
// before then does nothing.
void SoundEffectOutput::play(const QString& path)
{
    if (!m_effect) {
        m_effect = new QSoundEffect(this);
    }
    m_effect->setSource(QUrl::fromLocalFile(path));
    m_effect->play();
}

void SoundEffectOutput::stop()
{
    if (m_effect) {
        m_effect->stop();
    }
}
