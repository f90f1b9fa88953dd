// SPDX-License-Identifier: MIT

#include "SettingsLock.h"

#include "SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A save holds the lock for milliseconds, so the tries come at a steady pace rather than in
// doubling waits, which would leave the last of many savers sleeping after the lock came free.
constexpr int LockTimeoutMs = 30000;
constexpr int LockRetryMs = 100;

void (*s_busyObserver)() = nullptr;

QString unusable(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("SettingsFile", "its lock file %1 cannot be used: %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString notRegular(const QString& path)
{
    return unusable(path, SettingsFile::notRegularProblem());
}

QString symbolicLink(const QString& path)
{
    return unusable(path, QCoreApplication::translate("SettingsFile", "it is a symbolic link"));
}

bool sameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

} // namespace

SettingsLock::SettingsLock(QString path)
    : m_path(std::move(path))
{}

SettingsLock::~SettingsLock()
{
    if (m_fd >= 0) {
        // Removed while still held: whoever opened it meanwhile finds it gone once it has the
        // lock, and starts again on a new one.
        ::unlink(QFile::encodeName(m_path).constData());
        ::close(m_fd);
    }
}

void SettingsLock::setBusyObserver(void (*observer)())
{
    s_busyObserver = observer;
}

std::optional<Failure> SettingsLock::acquire()
{
    const QByteArray name = QFile::encodeName(m_path);
    QElapsedTimer waiting;
    waiting.start();
    for (;;) {
        // Not even opened when it is no regular file: opening a device can have effects of its
        // own, and a FIFO would block.
        struct stat atPath = {};
        if (::lstat(name.constData(), &atPath) == 0) {
            if (S_ISLNK(atPath.st_mode)) {
                return Failure{symbolicLink(m_path)};
            }
            if (!S_ISREG(atPath.st_mode)) {
                return Failure{notRegular(m_path)};
            }
        }
        // The same again without a gap for something else to be put there. Read-only: flock
        // needs no more, and a lock file root left behind is still readable.
        const int fd = ::open(name.constData(),
                              O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (fd < 0) {
            const int error = errno;
            if (error == ELOOP) {
                return Failure{symbolicLink(m_path)};
            }
            if (error == EISDIR || error == ENXIO) {
                return Failure{notRegular(m_path)};
            }
            return Failure{SettingsFile::systemError(error)};
        }
        struct stat opened = {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            return Failure{notRegular(m_path)};
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error != EWOULDBLOCK) {
                return Failure{SettingsFile::systemError(error)};
            }
            if (s_busyObserver) {
                s_busyObserver();
            }
            if (waiting.hasExpired(LockTimeoutMs)) {
                return Failure{QCoreApplication::translate(
                    "SettingsFile", "another copy of the program kept it locked")};
            }
            QThread::msleep(LockRetryMs);
            continue;
        }
        // The holder before may have removed the file as it let go; a lock on that one keeps no
        // one out.
        if (::lstat(name.constData(), &atPath) != 0 || !sameFile(atPath, opened)) {
            ::close(fd);
            continue;
        }
        m_fd = fd;
        return std::nullopt;
    }
}
