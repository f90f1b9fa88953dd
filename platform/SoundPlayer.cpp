// SPDX-License-Identifier: MIT

#include "SoundPlayer.h"

#include "DataFiles.h"

#include <QSoundEffect>
#include <QUrl>

SoundPlayer::SoundPlayer(QObject* parent)
    : QObject(parent)
{}

QSoundEffect* SoundPlayer::effect()
{
    // Made on first use: it connects to the sound server, which a run without sound never needs.
    if (!m_effect) {
        m_effect = new QSoundEffect(this);
    }
    return m_effect;
}

void SoundPlayer::stop()
{
    Q_EMIT stopRequested();
    if (m_effect) {
        m_effect->stop();
    }
}

void SoundPlayer::playAsync(const QString& fileName)
{
    const QString path = DataFiles::locate(fileName);
    if (path.isEmpty()) {
        return;
    }
    Q_EMIT playRequested(path);
    // The same source again is not loaded again.
    effect()->setSource(QUrl::fromLocalFile(path));
    m_effect->play();
}
