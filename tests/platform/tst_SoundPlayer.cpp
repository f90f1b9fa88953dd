// SPDX-License-Identifier: MIT

#include "SoundPlayer.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QTest>

namespace {

// One second of silence, long enough to be still playing while a test looks at it.
QByteArray silentWave()
{
    // Sizes for 16-bit mono: one second at 8000 samples of 2 bytes is 16000 bytes of sample data.
    const quint32 sampleRate = 8000;
    const quint16 bytesPerSample = 2;
    const quint32 dataSize = sampleRate * bytesPerSample;
    QByteArray wave;
    QDataStream out(&wave, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise, while RIFF numbers are little-endian,
    // so this must come before the first number.
    out.setByteOrder(QDataStream::LittleEndian);
    // writeRawData adds no length prefix, which the << operator would put before a char string.
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, so 16036 here.
    out << quint32(36 + dataSize);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << sampleRate << sampleRate * bytesPerSample
        << bytesPerSample << quint16(16);
    out.writeRawData("data", 4);
    out << dataSize;
    // The samples go straight into the array behind the stream. The stream's position stays at the
    // end of the header, so nothing may be written through it after this.
    wave.append(QByteArray(int(dataSize), '\0'));
    return wave;
}

// Relies on the effect being a QObject child of the player. The result is null while no such child
// exists, so the tests play a sound before they use it.
QSoundEffect* effectOf(const SoundPlayer& player)
{
    return player.findChild<QSoundEffect*>();
}

} // namespace

class tst_SoundPlayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void aFoundFileIsPlayed();
    void aMissingFilePlaysNothingAndStopsNothing();
    void stopEndsTheSound();
    void stopWithNothingPlayed();

private:
    // Beside the test executable, where the lookup finds data files.
    QTemporaryFile m_sound{QCoreApplication::applicationDirPath() +
                           QStringLiteral("/tst_SoundPlayer-XXXXXX.wav")};
    // File name without its directory, set in initTestCase, so that playAsync has to find the file
    // itself.
    QString m_soundName;
};

void tst_SoundPlayer::initTestCase()
{
    QVERIFY(m_sound.open());
    QVERIFY(m_sound.write(silentWave()) > 0);
    // Closing flushes the data for the player to read. The file stays on disk until m_sound is
    // destroyed.
    m_sound.close();
    m_soundName = QFileInfo(m_sound.fileName()).fileName();
}

void tst_SoundPlayer::aFoundFileIsPlayed()
{
    SoundPlayer player;
    QSignalSpy plays(&player, &SoundPlayer::playRequested);
    QSignalSpy stops(&player, &SoundPlayer::stopRequested);

    player.playAsync(m_soundName);
    player.playAsync(m_soundName);

    QCOMPARE(plays.size(), 2);
    QCOMPARE(plays.at(0).at(0).toString(), QFileInfo(m_sound.fileName()).absoluteFilePath());
    QCOMPARE(stops.size(), 0);
    // One effect serves every play; with no sound device it must neither crash nor block.
    QCOMPARE(player.findChildren<QSoundEffect*>().size(), 1);
    // Loading is asynchronous, so the event loop has to run before the playing state means
    // anything.
    QTRY_VERIFY(effectOf(player)->status() == QSoundEffect::Ready);
    QVERIFY(effectOf(player)->isPlaying());
}

void tst_SoundPlayer::aMissingFilePlaysNothingAndStopsNothing()
{
    SoundPlayer player;
    QSignalSpy plays(&player, &SoundPlayer::playRequested);
    QSignalSpy stops(&player, &SoundPlayer::stopRequested);

    // Nothing has been played yet, so there may be no effect to look at and the signals alone are
    // checked.
    player.playAsync(QStringLiteral("tst_SoundPlayer-missing.wav"));
    QCOMPARE(plays.size(), 0);
    QCOMPARE(stops.size(), 0);

    player.playAsync(m_soundName);
    QTRY_VERIFY(effectOf(player)->status() == QSoundEffect::Ready);
    // Now the missing name arrives while a sound is playing: that sound must go on, with its
    // source unchanged.
    player.playAsync(QStringLiteral("tst_SoundPlayer-missing.wav"));
    QCOMPARE(plays.size(), 1);
    QCOMPARE(stops.size(), 0);
    QVERIFY(effectOf(player)->isPlaying());
    QCOMPARE(effectOf(player)->source().toLocalFile(), plays.at(0).at(0).toString());
}

void tst_SoundPlayer::stopEndsTheSound()
{
    SoundPlayer player;
    QSignalSpy stops(&player, &SoundPlayer::stopRequested);
    player.playAsync(m_soundName);
    QTRY_VERIFY(effectOf(player)->status() == QSoundEffect::Ready);

    player.stop();

    QCOMPARE(stops.size(), 1);
    QVERIFY(!effectOf(player)->isPlaying());
}

void tst_SoundPlayer::stopWithNothingPlayed()
{
    SoundPlayer player;
    QSignalSpy stops(&player, &SoundPlayer::stopRequested);
    player.stop();
    // The stop request is signalled even when there was nothing to stop.
    QCOMPARE(stops.size(), 1);
}

// The macro creates the application before the test object, which m_sound needs because its
// initializer calls applicationDirPath().
QTEST_MAIN(tst_SoundPlayer)
#include "tst_SoundPlayer.moc"
