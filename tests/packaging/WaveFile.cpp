// SPDX-License-Identifier: MIT

#include "WaveFile.h"

#include <QtEndian>

namespace {

constexpr int pcmFormat = 1;
constexpr int chunkHeaderSize = 8;
constexpr int riffHeaderSize = 12;
// The format fields read below end at byte 16: the last one starts at offset 14 and is two bytes
// long.
constexpr int minimumFormatSize = 16;

// The offset need not be aligned, but the caller must have checked that four bytes are left there.
quint32 readUInt32(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

quint16 readUInt16(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

} // namespace

// On failure the result keeps the fields read so far, so callers have to ask isValid() before they
// use them.
WaveFile WaveFile::parse(const QByteArray& bytes)
{
    WaveFile wave;
    if (bytes.size() < riffHeaderSize || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") {
        wave.m_error = QStringLiteral("no RIFF/WAVE header");
        return wave;
    }
    // The stored size leaves out the first eight bytes: a file of 1000 bytes has to say 992.
    if (readUInt32(bytes, 4) != quint32(bytes.size() - chunkHeaderSize)) {
        wave.m_error = QStringLiteral("RIFF size %1 does not match the file's %2 bytes")
                           .arg(readUInt32(bytes, 4))
                           .arg(bytes.size());
        return wave;
    }

    bool haveFormat = false;
    int dataOffset = -1;
    for (int offset = riffHeaderSize; offset < bytes.size();) {
        if (bytes.size() - offset < chunkHeaderSize) {
            wave.m_error = QStringLiteral("truncated chunk header at %1").arg(offset);
            return wave;
        }
        const QByteArray id = bytes.mid(offset, 4);
        const quint32 size = readUInt32(bytes, offset + 4);
        const int body = offset + chunkHeaderSize;
        // Comparing with what is left, instead of adding size to body, cannot overflow. Past this
        // check size also fits an int, which the conversions below rely on.
        if (size > quint32(bytes.size() - body)) {
            wave.m_error = QStringLiteral("chunk '%1' runs past the end of the file")
                               .arg(QString::fromLatin1(id));
            return wave;
        }
        if (id == "fmt ") {
            if (size < minimumFormatSize) {
                wave.m_error = QStringLiteral("format chunk of only %1 bytes").arg(size);
                return wave;
            }
            wave.m_formatTag = readUInt16(bytes, body);
            wave.m_channels = readUInt16(bytes, body + 2);
            wave.m_sampleRate = int(readUInt32(bytes, body + 4));
            wave.m_byteRate = int(readUInt32(bytes, body + 8));
            wave.m_blockAlign = readUInt16(bytes, body + 12);
            wave.m_bitsPerSample = readUInt16(bytes, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            dataOffset = body;
            wave.m_dataSize = int(size);
        }
        // Chunks are padded to an even length.
        offset = body + int(size) + int(size % 2);
    }
    // An empty data chunk still counts as present, because its offset is set even when its size is
    // 0.
    if (!haveFormat || dataOffset < 0) {
        wave.m_error = QStringLiteral("a format or data chunk is missing");
        return wave;
    }

    // Other formats remain valid, but their samples stay empty.
    if (wave.m_formatTag == pcmFormat && wave.m_bitsPerSample == 16) {
        wave.m_samples.resize(wave.m_dataSize / 2);
        for (int i = 0; i < wave.m_samples.size(); ++i) {
            // The unsigned value is reinterpreted as signed: 0xFFFF becomes -1.
            wave.m_samples[i] = qint16(readUInt16(bytes, dataOffset + 2 * i));
        }
    }
    return wave;
}

double WaveFile::durationSeconds() const
{
    // A byte rate of 0 would otherwise divide by zero. At 88200 bytes a second, 44100 bytes last
    // 0.5 seconds.
    if (m_byteRate == 0) {
        return 0.0;
    }
    return double(m_dataSize) / m_byteRate;
}
