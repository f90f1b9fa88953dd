// SPDX-License-Identifier: MIT

#include "DisplayCheck.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QSet>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

// Works out which Qt platform plugins would be tried and tests whether one of them can reach its
// display, giving a message when none can. Names come from the arguments, then the environment,
// then a preference for X when an X display is named, and last from Qt's own order. problem()
// walks the resulting candidates and stops at the first with no known obstacle. Its tests open
// real connections to the X server or the Wayland socket and close them again, so nothing stays
// open afterwards.
const QString XcbPlatform = QStringLiteral("xcb");
const QString WaylandPlatform = QStringLiteral("wayland");
const QString PreferredPlatforms = QStringLiteral("xcb;wayland");

// Qt reads its own options with one dash or two.
QString optionValue(const QStringList& arguments, const QString& option)
{
    // Begins after the program name and ends one short of the last argument, so an option with no
    // value after it counts as not given.
    for (qsizetype at = 1; at + 1 < arguments.size(); ++at) {
        const QString& argument = arguments.at(at);
        if (argument == QLatin1Char('-') + option || argument == QStringLiteral("--") + option) {
            return arguments.at(at + 1);
        }
    }
    return QString();
}

QString chosenPlatforms(const QStringList& arguments)
{
    // The command line outranks the environment. An empty result means that nobody chose, which
    // the callers use to apply their defaults.
    QString names = optionValue(arguments, QStringLiteral("platform"));
    if (names.isEmpty()) {
        names = qEnvironmentVariable("QT_QPA_PLATFORM");
    }
    return names;
}

QByteArray xDisplayName(const QStringList& arguments)
{
    const QString displayOption = optionValue(arguments, QStringLiteral("display"));
    return displayOption.isEmpty() ? qgetenv("DISPLAY") : displayOption.toLocal8Bit();
}

// Qt 6.4's own order when nobody chose: Wayland first in anything that looks like a Wayland
// session, then X.
QString qtDefaultPlatforms()
{
    const bool waylandSession =
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    return waylandSession ? QStringLiteral("wayland;xcb") : XcbPlatform;
}

bool isWayland(const QString& candidate)
{
    // Accepts "wayland" and variants such as "wayland-egl", but not "waylandx". The comparison is
    // case-sensitive and relies on platformCandidates() having lowered the name.
    return candidate == WaylandPlatform || candidate.startsWith(WaylandPlatform + QLatin1Char('-'));
}

// Why an X display cannot be used, or nothing when it can.
std::optional<Failure> xcbProblem(const QByteArray& displayName)
{
    if (displayName.isEmpty()) {
        return Failure{QStringLiteral("cannot connect to a display (DISPLAY is not set)")};
    }
    int screenNumber = 0;
    // xcb_connect() does not return null on failure but a connection in an error state, which must
    // be released as well. That is why both branches run on to the single xcb_disconnect() below.
    xcb_connection_t* connection = xcb_connect(displayName.constData(), &screenNumber);
    std::optional<Failure> problem;
    if (xcb_connection_has_error(connection) != 0) {
        problem = Failure{QStringLiteral("cannot connect to the display %1")
                              .arg(QString::fromLocal8Bit(displayName))};
    } else {
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
        // Screens can only be reached by stepping from the first. A display named ":0.1" sets
        // screenNumber to 1, so one step is taken; rem counts the screens left and stops the walk
        // at the end of the list.
        for (int i = 0; i < screenNumber && screen.rem > 0; ++i) {
            xcb_screen_next(&screen);
        }
        // A depth of 8 is refused and 16 or 24 passes. If the walk ran out of screens there is no
        // depth to judge, and no problem is reported.
        if (screen.rem > 0 && screen.data->root_depth <= 8) {
            problem = Failure{QStringLiteral("cannot draw on the display %1: its screen has %2-bit "
                                             "colour; 16 bits or more are needed")
                                  .arg(QString::fromLocal8Bit(displayName))
                                  .arg(screen.data->root_depth)};
        }
    }
    xcb_disconnect(connection);
    return problem;
}

bool socketAnswers(const QByteArray& path)
{
    sockaddr_un address{};
    // The test is >= to leave room for the terminating zero: with a 108-byte sun_path, the longest
    // path accepted has 107 bytes. The zero itself comes from the initialisation of address.
    if (path.size() >= qsizetype(sizeof(address.sun_path))) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::copy(path.begin(), path.end(), address.sun_path);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return false;
    }
    // Connecting shows that something is listening. A socket file left behind by a compositor that
    // has ended still exists but refuses the connection.
    const bool answers =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return answers;
}

// Why a Wayland compositor cannot be reached where libwayland looks for it, or nothing.
std::optional<Failure> waylandProblem()
{
    // libwayland's own default when WAYLAND_DISPLAY is not set.
    const bool named = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const QByteArray name = named ? qgetenv("WAYLAND_DISPLAY") : QByteArray("wayland-0");
    QByteArray path = name;
    // An absolute name is the socket path itself. Any other is taken from the runtime directory:
    // "wayland-1" with "/run/user/1000" gives "/run/user/1000/wayland-1".
    if (!name.startsWith('/')) {
        const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
        if (runtimeDir.isEmpty()) {
            return Failure{
                QStringLiteral("cannot connect to the Wayland display %1 (XDG_RUNTIME_DIR is "
                               "not set)")
                    .arg(QString::fromLocal8Bit(name))};
        }
        path = runtimeDir + '/' + name;
    }
    if (socketAnswers(path)) {
        return std::nullopt;
    }
    // The default name was only a fallback here, so the message points to the unset variable and
    // not to a display the user never named.
    if (!named) {
        return Failure{QStringLiteral("cannot connect to a display (WAYLAND_DISPLAY is not set)")};
    }
    return Failure{QStringLiteral("cannot connect to the Wayland display %1")
                       .arg(QString::fromLocal8Bit(path))};
}

// The keys of the platform plugins Qt can find, read from their metadata without loading them.
QSet<QString> installedPlatforms()
{
    QStringList folders;
    if (const QString folder = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
        !folder.isEmpty()) {
        folders.append(folder);
    }
    // These entries are plugin roots with a "platforms" folder inside, whereas the variable read
    // above names the platform folder directly.
    for (const QString& path :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        folders.append(path + QStringLiteral("/platforms"));
    }
    folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));

    QSet<QString> keys;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        // A folder that does not exist lists no files, and a file that is not a Qt plugin has
        // empty metadata, so neither adds a key.
        for (const QString& file : dir.entryList(QDir::Files)) {
            const QJsonObject metaData = QPluginLoader(dir.filePath(file))
                                             .metaData()
                                             .value(QStringLiteral("MetaData"))
                                             .toObject();
            for (const auto& key : metaData.value(QStringLiteral("Keys")).toArray()) {
                // Lower case to match the candidates, which are lowered too.
                keys.insert(key.toString().toLower());
            }
        }
    }
    return keys;
}

QString missingPlugin(const QString& candidate)
{
    if (isWayland(candidate)) {
        return QStringLiteral("cannot use Wayland: Qt's platform plugin \"%1\" is not installed "
                              "(Debian package qt6-wayland)")
            .arg(candidate);
    }
    return QStringLiteral("Qt has no platform plugin \"%1\"").arg(candidate);
}

} // namespace

std::optional<QString> DisplayCheck::preferredPlatforms(const QStringList& arguments)
{
    // An explicit choice is left alone, and without an X display there is no reason to put X
    // first. Either way the empty result hands the order back to the caller's default.
    if (!chosenPlatforms(arguments).isEmpty() || xDisplayName(arguments).isEmpty()) {
        return std::nullopt;
    }
    return PreferredPlatforms;
}

QStringList DisplayCheck::platformCandidates(const QStringList& arguments)
{
    QString names = chosenPlatforms(arguments);
    if (names.isEmpty()) {
        names = preferredPlatforms(arguments).value_or(qtDefaultPlatforms());
    }
    QStringList candidates;
    // "XCB:a=b;;wayland" gives the candidates "xcb" and "wayland": the empty entry is skipped and
    // the options are cut off.
    for (const QString& name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Qt matches plugin keys without regard to case; what follows a colon is the plugin's
        // own options.
        const QString plugin = name.section(QLatin1Char(':'), 0, 0).toLower();
        if (!plugin.isEmpty()) {
            candidates.append(plugin);
        }
    }
    return candidates;
}

std::optional<Failure> DisplayCheck::problem(const QStringList& arguments)
{
    const QStringList candidates = platformCandidates(arguments);
    // Happens with a choice such as ";", which is not empty and so keeps the defaults away, yet
    // names no plugin.
    if (candidates.isEmpty()) {
        return Failure{QStringLiteral("no Qt platform plugin is named")};
    }
    // Read only when a plugin other than xcb, which comes with Qt's GUI library, is asked for:
    // it opens every platform plugin.
    std::optional<QSet<QString>> installed;
    std::optional<Failure> firstProblem;
    for (const QString& candidate : candidates) {
        if (candidate != XcbPlatform && !installed) {
            installed = installedPlatforms();
        }
        std::optional<Failure> problem;
        // The xcb test must come first: installed is filled for every other candidate, so it is
        // only dereferenced when it holds a set.
        if (candidate != XcbPlatform && !installed->contains(candidate)) {
            problem = Failure{missingPlugin(candidate)};
        } else if (candidate == XcbPlatform) {
            problem = xcbProblem(xDisplayName(arguments));
        } else if (isWayland(candidate)) {
            problem = waylandProblem();
        }
        // Any other plugin (offscreen, vnc, eglfs...) reports for itself.
        if (!problem) {
            return std::nullopt;
        }
        // Keeps the reason for the most preferred platform. With "wayland;xcb", no Wayland plugin
        // and a working X server, the first round records a failure here and the second returns
        // success; if X fails too, the Wayland message is the one reported.
        if (!firstProblem) {
            firstProblem = problem;
        }
    }
    return firstProblem;
}
