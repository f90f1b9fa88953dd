// SPDX-License-Identifier: MIT

#include "TestFiles.h"
#include "WaveFile.h"

#include <QFile>
#include <QProcess>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {

constexpr double fullScale = 32767.0;

// The loudest sample of each 5 ms slice: enough to see single hits and how they fade.
QVector<int> envelope(const WaveFile& wave)
{
    // One second has 200 slices of 5 ms, so a slice is 220 samples at 44100 Hz and 110 at 22050
    // Hz.
    const int slice = wave.sampleRate() / 200;
    QVector<int> levels;
    for (int start = 0; start < wave.samples().size(); start += slice) {
        const auto first = wave.samples().cbegin() + start;
        // The last slice may be shorter than the others and must not reach past the end.
        const auto last =
            wave.samples().cbegin() + std::min(start + slice, int(wave.samples().size()));
        int loudest = 0;
        for (auto it = first; it != last; ++it) {
            // Widened to int first, because the magnitude of -32768 does not fit a qint16.
            loudest = std::max(loudest, std::abs(int(*it)));
        }
        levels.append(loudest);
    }
    return levels;
}

// Root mean square as a fraction of full scale, so 1.0 is as loud as a constant 32767. The range
// must not be empty, as the sum is divided by its length.
double rms(QVector<qint16>::const_iterator first, QVector<qint16>::const_iterator last)
{
    double sum = 0.0;
    for (auto it = first; it != last; ++it) {
        sum += double(*it) * double(*it);
    }
    return std::sqrt(sum / double(last - first)) / fullScale;
}

// Takes the bytes by value and changes the copy, so one good file can serve several rows.
QByteArray withUInt32At(QByteArray bytes, int offset, quint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
    return bytes;
}

} // namespace

class tst_DieRollSound : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void isMono16BitPcm();
    void lastsAboutHalfASecond();
    void isLoudWithoutClipping();
    void isSeveralHitsThatDieAway();
    void startsAndEndsAtSilence();
    void generatorWritesTheSameBytesEveryTime();
    void qtLoadsIt();
    void malformedFilesAreRejected_data();
    void malformedFilesAreRejected();

private:
    QByteArray m_bytes;
    WaveFile m_wave;
};

// Reads the sound once for the tests that share m_bytes and m_wave. If a check fails here, QTest
// runs none of the test functions, so they can rely on a valid file with samples.
void tst_DieRollSound::initTestCase()
{
    m_bytes = TestFiles::read(QStringLiteral(DIEROLL_WAV));
    QVERIFY2(!m_bytes.isEmpty(), "the build wrote no " DIEROLL_WAV);
    m_wave = WaveFile::parse(m_bytes);
    QVERIFY2(m_wave.isValid(), qPrintable(m_wave.error()));
    QVERIFY(!m_wave.samples().isEmpty());
}

void tst_DieRollSound::isMono16BitPcm()
{
    QCOMPARE(m_wave.formatTag(), 1);
    QCOMPARE(m_wave.channels(), 1);
    QCOMPARE(m_wave.bitsPerSample(), 16);
    QVERIFY2(m_wave.sampleRate() == 44100 || m_wave.sampleRate() == 22050,
             qPrintable(QString::number(m_wave.sampleRate())));
    QCOMPARE(m_wave.blockAlign(), 2);
    // One channel of two-byte samples: 44100 Hz gives 88200 bytes a second.
    QCOMPARE(m_wave.byteRate(), m_wave.sampleRate() * 2);
    QCOMPARE(m_wave.dataSize() % m_wave.blockAlign(), 0);
}

void tst_DieRollSound::lastsAboutHalfASecond()
{
    const double seconds = m_wave.durationSeconds();
    QVERIFY2(seconds >= 0.3 && seconds <= 0.6, qPrintable(QString::number(seconds)));
}

void tst_DieRollSound::isLoudWithoutClipping()
{
    const QVector<qint16>& samples = m_wave.samples();
    const auto [quietest, loudest] = std::minmax_element(samples.cbegin(), samples.cend());
    // The loudest sample may be a negative one, so both extremes are compared by magnitude. The
    // limit below is about 8192.
    const int peak = std::max(std::abs(int(*quietest)), std::abs(int(*loudest)));
    QVERIFY2(peak >= 0.25 * fullScale, qPrintable(QString::number(peak)));

    const auto clipped = std::count_if(samples.cbegin(), samples.cend(), [](qint16 sample) {
        return sample >= 32767 || sample <= -32767;
    });
    QCOMPARE(clipped, 0);
    // A single spike would satisfy the peak check, so the sound as a whole must have some strength
    // too.
    QVERIFY(rms(samples.cbegin(), samples.cend()) > 0.01);
}

void tst_DieRollSound::isSeveralHitsThatDieAway()
{
    const QVector<int> levels = envelope(m_wave);
    const int peak = *std::max_element(levels.cbegin(), levels.cend());

    // A hit starts when the level rises well above the quiet it fell to after the last one.
    int hits = 0;
    // Starts out true so that the first hit counts, with nothing before it.
    bool quietSinceLastHit = true;
    for (int level : levels) {
        // Two thresholds keep one hit from being counted twice. With a peak of 20000, a hit counts
        // above 5000, and the next one can count only after the level has dropped below 1600, so a
        // flutter between the two is ignored.
        if (quietSinceLastHit && level > 0.25 * peak) {
            ++hits;
            quietSinceLastHit = false;
        } else if (level < 0.08 * peak) {
            quietSinceLastHit = true;
        }
    }
    QVERIFY2(hits >= 3, qPrintable(QString::number(hits)));

    // Half a second makes about 100 slices, so the first 33 are compared with the last 33 and the
    // middle is left out.
    const int third = levels.size() / 3;
    const int loudestEarly = *std::max_element(levels.cbegin(), levels.cbegin() + third);
    const int loudestLate = *std::max_element(levels.cend() - third, levels.cend());
    QVERIFY2(loudestLate < loudestEarly / 2,
             qPrintable(QStringLiteral("%1 late, %2 early").arg(loudestLate).arg(loudestEarly)));
}

void tst_DieRollSound::startsAndEndsAtSilence()
{
    // Playback that starts or stops on a large sample clicks audibly.
    const QVector<qint16>& samples = m_wave.samples();
    QVERIFY(std::abs(samples.first()) < 100);
    QVERIFY(std::abs(samples.last()) < 100);
    // A fiftieth of a second, 882 samples at 44100 Hz. Their strength must stay below about 66 of
    // 32767.
    const int lastTwentyMs = m_wave.sampleRate() / 50;
    QVERIFY(rms(samples.cend() - lastTwentyMs, samples.cend()) < 0.002);
}

void tst_DieRollSound::generatorWritesTheSameBytesEveryTime()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString output = dir.filePath(QStringLiteral("again.wav"));
    QProcess generator;
    generator.start(QStringLiteral(MAKE_DIEROLL), {output});
    QVERIFY(generator.waitForFinished());
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(generator.exitStatus(), QProcess::NormalExit);
    QCOMPARE(generator.exitCode(), 0);
    // Compared with the file the build wrote, so anything in the generator's output that varies
    // from run to run fails here.
    QVERIFY(TestFiles::read(output) == m_bytes);
}

void tst_DieRollSound::qtLoadsIt()
{
    // Without an audio device QSoundEffect still decodes the file and reports Ready.
    QSoundEffect effect;
    effect.setSource(QUrl::fromLocalFile(QStringLiteral(DIEROLL_WAV)));
    // Loading goes on in the background, so the test waits for it to end in either way, and only
    // then tells Ready from an error.
    QTRY_VERIFY_WITH_TIMEOUT(
        effect.status() != QSoundEffect::Loading && effect.status() != QSoundEffect::Null, 10000);
    QCOMPARE(effect.status(), QSoundEffect::Ready);
}

void tst_DieRollSound::malformedFilesAreRejected_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = TestFiles::read(QStringLiteral(DIEROLL_WAV));
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not RIFF") << QByteArray("RIFX").append(good.mid(4));
    QTest::newRow("cut short") << good.left(good.size() / 2);
    // The right value is the file size less eight, so the full size is eight too many.
    QTest::newRow("RIFF size too large") << withUInt32At(good, 4, quint32(good.size()));
    // Offset 40 holds the size of the data chunk when it directly follows a format chunk of 16
    // bytes: 12 + 8 + 16 + 4.
    QTest::newRow("data past the end") << withUInt32At(good, 40, quint32(good.size()));
    QTest::newRow("format chunk too small") << withUInt32At(good, 16, 8);
    // The first 36 bytes are the RIFF header and the format chunk. The RIFF size is set to match,
    // 36 - 8 = 28, so that the missing data chunk is what gets the file rejected.
    QTest::newRow("no data chunk") << withUInt32At(good.left(36), 4, 28);
}

void tst_DieRollSound::malformedFilesAreRejected()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!WaveFile::parse(bytes).isValid());
}

QTEST_GUILESS_MAIN(tst_DieRollSound)
#include "tst_DieRollSound.moc"
