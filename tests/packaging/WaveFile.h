// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// A RIFF/WAVE file read with every size checked against the bytes it came in, so that a file a
// player might refuse is reported rather than half read.
class WaveFile
{
public:
    static WaveFile parse(const QByteArray& bytes);

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    int formatTag() const { return m_formatTag; }
    int channels() const { return m_channels; }
    int sampleRate() const { return m_sampleRate; }
    int byteRate() const { return m_byteRate; }
    int blockAlign() const { return m_blockAlign; }
    int bitsPerSample() const { return m_bitsPerSample; }
    int dataSize() const { return m_dataSize; }

    // Decoded only for 16-bit PCM, the one format the sound is written in.
    const QVector<qint16>& samples() const { return m_samples; }
    double durationSeconds() const;

private:
    QString m_error;
    int m_formatTag = 0;
    int m_channels = 0;
    int m_sampleRate = 0;
    int m_byteRate = 0;
    int m_blockAlign = 0;
    int m_bitsPerSample = 0;
    int m_dataSize = 0;
    QVector<qint16> m_samples;
};
