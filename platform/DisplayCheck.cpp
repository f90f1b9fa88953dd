// SPDX-License-Identifier: MIT

#include "DisplayCheck.h"

#include <xcb/xcb.h>

namespace {

QString optionValue(const QStringList& arguments, const QString& option)
{
    const qsizetype at = arguments.indexOf(option);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

// The platform plugins Qt will try, first to last.
QStringList platformCandidates(const QStringList& arguments)
{
    QString names = optionValue(arguments, QStringLiteral("-platform"));
    if (names.isEmpty()) {
        names = qEnvironmentVariable("QT_QPA_PLATFORM");
    }
    if (names.isEmpty()) {
        const bool waylandSession =
            qEnvironmentVariable("XDG_SESSION_TYPE")
                .compare(QStringLiteral("wayland"), Qt::CaseInsensitive) == 0;
        names = waylandSession ? QStringLiteral("wayland;xcb") : QStringLiteral("xcb");
    }
    QStringList candidates;
    for (const QString& name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        candidates.append(name.section(QLatin1Char(':'), 0, 0));
    }
    return candidates;
}

// Why an X display cannot be used, or nothing when it can.
std::optional<QString> xcbProblem(const QString& displayOption)
{
    const QByteArray displayName =
        displayOption.isEmpty() ? qgetenv("DISPLAY") : displayOption.toLocal8Bit();
    if (displayName.isEmpty()) {
        return QStringLiteral("cannot connect to a display (DISPLAY is not set)");
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(displayName.constData(), &screenNumber);
    std::optional<QString> problem;
    if (xcb_connection_has_error(connection) != 0) {
        problem = QStringLiteral("cannot connect to the display %1")
                      .arg(QString::fromLocal8Bit(displayName));
    } else {
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screen.rem > 0; ++i) {
            xcb_screen_next(&screen);
        }
        if (screen.rem > 0 && screen.data->root_depth <= 8) {
            problem = QStringLiteral("cannot draw on the display %1: its screen has %2-bit "
                                     "colour; 16 bits or more are needed")
                          .arg(QString::fromLocal8Bit(displayName))
                          .arg(screen.data->root_depth);
        }
    }
    xcb_disconnect(connection);
    return problem;
}

} // namespace

std::optional<QString> DisplayCheck::problem(const QStringList& arguments)
{
    std::optional<QString> firstProblem;
    for (const QString& candidate : platformCandidates(arguments)) {
        std::optional<QString> problem;
        if (candidate == QLatin1String("xcb")) {
            problem = xcbProblem(optionValue(arguments, QStringLiteral("-display")));
        } else if (candidate == QLatin1String("wayland") ||
                   candidate.startsWith(QLatin1String("wayland-"))) {
            if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
                problem =
                    QStringLiteral("cannot connect to a display (WAYLAND_DISPLAY is not set)");
            }
        }
        // Any other plugin (offscreen, vnc, eglfs...) reports for itself.
        if (!problem) {
            return std::nullopt;
        }
        if (!firstProblem) {
            firstProblem = problem;
        }
    }
    return firstProblem;
}
