// SPDX-License-Identifier: MIT

#include "SettingsFile.h"

#include "SettingsLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr int MaximumLinkDepth = 40;
// Enough that two saves never pick the same name, and the shape a leftover is known by.
constexpr qsizetype TemporarySuffixLength = 6;
constexpr int TemporaryNameTries = 100;
constexpr QLatin1String
    TemporarySuffixLetters("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");

void (*s_stepObserver)(SettingsFile::Step) = nullptr;

void reach(SettingsFile::Step step)
{
    if (s_stepObserver) {
        s_stepObserver(step);
    }
}

QString mebibytes()
{
    return QString::number(SettingsFile::MaximumSize / (qint64(1024) * 1024));
}

QString tooLargeProblem()
{
    return QCoreApplication::translate("SettingsFile",
                                       "it is larger than %1 MiB, too large to be settings")
        .arg(mebibytes());
}

QString growsTooLargeProblem()
{
    return QCoreApplication::translate(
               "SettingsFile",
               "with the new values it would be larger than %1 MiB, too large to be settings")
        .arg(mebibytes());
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
    // Closes it, giving the error a late write can show only here.
    std::optional<int> close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? std::nullopt : std::optional<int>(errno);
    }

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
std::optional<Failure> refusal(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        return Failure{SettingsFile::notRegularProblem()};
    }
    if (status.st_size > SettingsFile::MaximumSize) {
        return Failure{tooLargeProblem()};
    }
    return std::nullopt;
}

// Run as root ("sudo -E torvane"), what a save makes in a user's directory is given to the
// directory's owner, or every later save of the user's would fail.
std::optional<int> giveToOwnerOf(int fd, const QString& directory)
{
    if (::geteuid() != 0) {
        return std::nullopt;
    }
    struct stat owner = {};
    if (::stat(QFile::encodeName(directory).constData(), &owner) != 0 ||
        ::fchown(fd, owner.st_uid, owner.st_gid) != 0) {
        return errno;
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
    const QByteArray name = QFile::encodeName(directory);
    if (::mkdir(name.constData(), S_IRWXU) != 0) {
        return errno == EEXIST ? std::nullopt : std::optional<int>(errno);
    }
    const Descriptor made(
        ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (made.get() < 0) {
        return errno;
    }
    return giveToOwnerOf(made.get(), parent);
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

bool isLeftoverTemporary(const QString& name, const QString& prefix)
{
    if (name.size() != prefix.size() + TemporarySuffixLength || !name.startsWith(prefix)) {
        return false;
    }
    return std::all_of(name.cbegin() + prefix.size(), name.cend(), [](QChar c) {
        return c.unicode() < 128 && TemporarySuffixLetters.contains(c);
    });
}

// Only this file's leftovers, and only regular files: a directory or a link of that name, or
// any other file, stays.
void removeLeftoverTemporaries(const QString& directory, const QString& fileName)
{
    const QString prefix = SettingsFile::temporaryPrefix(fileName);
    const QStringList names = QDir(directory).entryList({prefix + QLatin1Char('*')},
                                                        QDir::AllEntries | QDir::Hidden |
                                                            QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!isLeftoverTemporary(name, prefix)) {
            continue;
        }
        const QByteArray path = QFile::encodeName(directory + QLatin1Char('/') + name);
        struct stat status = {};
        if (::lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode)) {
            ::unlink(path.constData());
        }
    }
}

// A new file of a name no other has; -1 and errno set when none could be made.
int createTemporary(const QString& directory, const QString& fileName, QString& path)
{
    for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
        QString name = SettingsFile::temporaryPrefix(fileName);
        for (qsizetype i = 0; i < TemporarySuffixLength; ++i) {
            name += TemporarySuffixLetters.at(
                qsizetype(QRandomGenerator::global()->bounded(int(TemporarySuffixLetters.size()))));
        }
        path = directory + QLatin1Char('/') + name;
        // As any new file: readable and writable as the umask allows.
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// The old file's owner, group and mode, so that a save by root leaves a user's file the user's.
// Without the right to give it away, the owner is the one saving, as with any new file.
std::optional<int> takeOverAttributes(int fd, const struct stat& old)
{
    struct stat made = {};
    if (::fstat(fd, &made) != 0) {
        return errno;
    }
    if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) {
        return errno;
    }
    // After the owner: changing that clears the set-id bits.
    if (::fchmod(fd, old.st_mode & 07777) != 0) {
        return errno;
    }
    return std::nullopt;
}

std::optional<int> writeAll(int fd, const QByteArray& bytes)
{
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t count =
            ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return count < 0 ? errno : ENOSPC;
        }
        written += count;
    }
    return std::nullopt;
}

} // namespace

QString SettingsFile::systemError(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

QString SettingsFile::notRegularProblem()
{
    return QCoreApplication::translate("SettingsFile", "it is not a regular file");
}

QString SettingsFile::lockPath(const QString& path)
{
    return path + QStringLiteral(".lock");
}

QString SettingsFile::temporaryPrefix(const QString& fileName)
{
    return QLatin1Char('.') + fileName + QStringLiteral(".save-");
}

void SettingsFile::setStepObserver(void (*observer)(Step))
{
    s_stepObserver = observer;
}

std::variant<QByteArray, Failure> SettingsFile::read(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat before = {};
    if (::stat(name.constData(), &before) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            return Failure{systemError(errno)};
        }
        return QByteArray();
    }
    // Not even opened: opening a device can have effects of its own.
    if (!S_ISREG(before.st_mode)) {
        return Failure{notRegularProblem()};
    }
    // Without O_NONBLOCK a FIFO put there since the check would block the open for ever.
    const Descriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        return Failure{systemError(errno)};
    }
    struct stat opened = {};
    if (::fstat(fd.get(), &opened) != 0) {
        return Failure{systemError(errno)};
    }
    if (!S_ISREG(opened.st_mode)) {
        return Failure{notRegularProblem()};
    }
    if (opened.st_size > MaximumSize) {
        return Failure{tooLargeProblem()};
    }
    // One byte more than allowed shows a file that grew past the limit while being read.
    QByteArray bytes(qsizetype(opened.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > MaximumSize) {
                return Failure{tooLargeProblem()};
            }
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, MaximumSize + 1));
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Failure{systemError(errno)};
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    bytes.truncate(filled);
    return bytes;
}

QByteArray SettingsFile::bytesOrNone(const std::variant<QByteArray, Failure>& read)
{
    const QByteArray* bytes = std::get_if<QByteArray>(&read);
    return bytes ? *bytes : QByteArray();
}

std::optional<Failure>
SettingsFile::replace(const QString& path,
                      const std::function<QByteArray(const QByteArray&)>& compose)
{
    const std::optional<QString> target = linkTarget(path);
    if (!target) {
        return Failure{systemError(ELOOP)};
    }
    // Nothing is made beside a file that will not be replaced, not even the lock.
    if (std::optional<Failure> problem = refusal(*target)) {
        return problem;
    }
    const QByteArray targetName = QFile::encodeName(*target);
    // A file the user made read-only stays as it is, though the directory would allow a rename.
    if (::access(targetName.constData(), F_OK) == 0 &&
        ::access(targetName.constData(), W_OK) != 0) {
        return Failure{systemError(errno)};
    }
    const QFileInfo targetInfo(*target);
    const QString directory = targetInfo.path();
    if (const std::optional<int> error = makeDirectories(directory)) {
        return Failure{systemError(*error)};
    }

    SettingsLock lock(lockPath(*target));
    if (std::optional<Failure> problem = lock.acquire()) {
        return problem;
    }
    reach(Step::Locked);
    removeLeftoverTemporaries(directory, targetInfo.fileName());

    const std::variant<QByteArray, Failure> current = read(*target);
    if (const auto* problem = std::get_if<Failure>(&current)) {
        return *problem;
    }
    const QByteArray bytes = compose(std::get<QByteArray>(current));
    if (bytes.size() > MaximumSize) {
        return Failure{growsTooLargeProblem()};
    }

    QString temporaryPath;
    Descriptor file(createTemporary(directory, targetInfo.fileName(), temporaryPath));
    if (file.get() < 0) {
        return Failure{systemError(errno)};
    }
    auto removeTemporary =
        qScopeGuard([&temporaryPath] { ::unlink(QFile::encodeName(temporaryPath).constData()); });
    struct stat old = {};
    const bool replacing = ::stat(targetName.constData(), &old) == 0;
    std::optional<int> error =
        replacing ? takeOverAttributes(file.get(), old) : giveToOwnerOf(file.get(), directory);
    if (!error) {
        error = writeAll(file.get(), bytes);
    }
    if (!error && ::fsync(file.get()) != 0) {
        error = errno;
    }
    if (!error) {
        error = file.close();
    }
    if (error) {
        return Failure{systemError(*error)};
    }
    reach(Step::Written);
    if (::rename(QFile::encodeName(temporaryPath).constData(), targetName.constData()) != 0) {
        return Failure{systemError(errno)};
    }
    removeTemporary.dismiss();
    reach(Step::Renamed);
    syncDirectory(directory);
    return std::nullopt;
}
