// SPDX-License-Identifier: MIT

#include "SettingsFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// Long enough for twenty copies of the program closing at once. A save holds the lock for
// milliseconds, so the tries come at a steady pace rather than QLockFile's doubling waits, which
// leave the last of many savers sleeping for seconds after the lock has come free.
constexpr int LockTimeoutMs = 30000;
constexpr int LockRetryMs = 100;
// A program killed as it made its lock can leave it without the process id that would show it
// dead; a lock that old is no longer any save's, since even a 16 MiB save takes well under it.
constexpr int StaleLockMs = 10000;
constexpr int MaximumLinkDepth = 40;

QString errorText(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

QString notRegularProblem()
{
    return QCoreApplication::translate("SettingsFile", "it is not a regular file");
}

QString tooLargeProblem()
{
    return QCoreApplication::translate("SettingsFile",
                                       "it is larger than %1 MiB, too large to be settings")
        .arg(SettingsFile::MaximumSize / (qint64(1024) * 1024));
}

class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {}
    ~Descriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// The file a chain of symbolic links ends at; the path itself when it is none.
std::optional<QString> linkTarget(const QString& path)
{
    QString target = QFileInfo(path).absoluteFilePath();
    for (int depth = 0; depth < MaximumLinkDepth; ++depth) {
        const QFileInfo info(target);
        if (!info.isSymLink()) {
            return target;
        }
        target = info.symLinkTarget();
    }
    return std::nullopt;
}

// What keeps the file from being taken as settings, by its kind and size alone.
std::optional<QString> refusal(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        return notRegularProblem();
    }
    if (status.st_size > SettingsFile::MaximumSize) {
        return tooLargeProblem();
    }
    return std::nullopt;
}

// Creates the directory and any missing parents, private to the user as the XDG rules ask;
// gives the error that stopped it.
std::optional<int> makeDirectories(const QString& directory)
{
    const QFileInfo info(directory);
    if (info.isDir()) {
        return std::nullopt;
    }
    if (info.exists()) {
        return ENOTDIR;
    }
    const QString parent = info.path();
    if (parent != directory) {
        if (const std::optional<int> error = makeDirectories(parent)) {
            return error;
        }
    }
    if (::mkdir(QFile::encodeName(directory).constData(), S_IRWXU) != 0 && errno != EEXIST) {
        return errno;
    }
    return std::nullopt;
}

// The directory's entry is written too, so that the rename survives a power cut.
void syncDirectory(const QString& directory)
{
    const Descriptor fd(
        ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) {
        ::fsync(fd.get());
    }
}

} // namespace

SettingsFile::Contents SettingsFile::read(const QString& path)
{
    Contents contents;
    const QByteArray name = QFile::encodeName(path);
    struct stat before = {};
    if (::stat(name.constData(), &before) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            contents.problem = errorText(errno);
        }
        return contents;
    }
    // Not even opened: opening a device can have effects of its own.
    if (!S_ISREG(before.st_mode)) {
        contents.problem = notRegularProblem();
        return contents;
    }
    // Without O_NONBLOCK a FIFO put there since the check would block the open for ever.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        contents.problem = errorText(errno);
        return contents;
    }
    struct stat opened = {};
    if (::fstat(fd.get(), &opened) != 0) {
        contents.problem = errorText(errno);
        return contents;
    }
    if (!S_ISREG(opened.st_mode)) {
        contents.problem = notRegularProblem();
        return contents;
    }
    if (opened.st_size > MaximumSize) {
        contents.problem = tooLargeProblem();
        return contents;
    }
    // One byte more than allowed shows a file that grew past the limit while being read.
    QByteArray bytes(qsizetype(opened.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > MaximumSize) {
                contents.problem = tooLargeProblem();
                return contents;
            }
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, MaximumSize + 1));
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            contents.problem = errorText(errno);
            return contents;
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    bytes.truncate(filled);
    contents.bytes = std::move(bytes);
    return contents;
}

std::optional<QString>
SettingsFile::replace(const QString& path,
                      const std::function<QByteArray(const QByteArray&)>& compose)
{
    const std::optional<QString> target = linkTarget(path);
    if (!target) {
        return errorText(ELOOP);
    }
    // Nothing is made beside a file that will not be replaced, not even the lock.
    if (std::optional<QString> problem = refusal(*target)) {
        return problem;
    }
    const QByteArray targetName = QFile::encodeName(*target);
    // A file the user made read-only stays as it is, though the directory would allow a rename.
    if (::access(targetName.constData(), F_OK) == 0 &&
        ::access(targetName.constData(), W_OK) != 0) {
        return errorText(errno);
    }
    const QString directory = QFileInfo(*target).path();
    if (const std::optional<int> error = makeDirectories(directory)) {
        return errorText(*error);
    }

    QLockFile lock(*target + QStringLiteral(".lock"));
    lock.setStaleLockTime(StaleLockMs);
    QElapsedTimer waiting;
    waiting.start();
    bool locked = lock.tryLock(LockRetryMs);
    while (!locked && lock.error() == QLockFile::LockFailedError &&
           !waiting.hasExpired(LockTimeoutMs)) {
        locked = lock.tryLock(LockRetryMs);
    }
    if (!locked) {
        switch (lock.error()) {
        case QLockFile::LockFailedError:
            return QCoreApplication::translate("SettingsFile",
                                               "another copy of the program kept it locked");
        case QLockFile::PermissionError:
            return errorText(EACCES);
        default:
            return QCoreApplication::translate("SettingsFile", "its lock file could not be made");
        }
    }

    const Contents current = read(*target);
    if (!current.problem.isEmpty()) {
        return current.problem;
    }
    const QByteArray bytes = compose(current.bytes);
    if (bytes.size() > MaximumSize) {
        return tooLargeProblem();
    }

    QSaveFile file(*target);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    // Written straight to the descriptor, so that the reason of a failure is the system's.
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t count =
            ::write(file.handle(), bytes.constData() + written, size_t(bytes.size() - written));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            const QString problem = errorText(count < 0 ? errno : ENOSPC);
            file.cancelWriting();
            return problem;
        }
        written += count;
    }
    if (::fsync(file.handle()) != 0) {
        const QString problem = errorText(errno);
        file.cancelWriting();
        return problem;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    syncDirectory(directory);
    return std::nullopt;
}
