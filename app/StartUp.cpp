// SPDX-License-Identifier: MIT

#include "StartUp.h"

#include "CWinApp.h"
#include "DisplayCheck.h"
#include "ProfileStore.h"
#include "ResourceIds.h"
#include "StringTable.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

const QString HelpOption = QStringLiteral("help");
const QString VersionOption = QStringLiteral("version");

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

StartUp::StartUp(int& argc, char* argv[])
    : m_argc(argc)
    , m_argv(argv)
{
    for (int i = 0; i < argc; ++i) {
        m_arguments.append(QString::fromLocal8Bit(argv[i]));
    }
}

std::optional<int> StartUp::beforeGui()
{
    QCommandLineParser parser;
    // Qt's own options ("-platform", "-reverse", ...) are single-dash words left for Qt.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), HelpOption}));
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("v"), VersionOption}));
    parser.parse(m_arguments); // options it does not know are Qt's

    if (parser.isSet(HelpOption) || parser.isSet(VersionOption)) {
        // For the executable's name, as the settings use it; it needs no display.
        const QCoreApplication console(m_argc, m_argv);
        if (parser.isSet(HelpOption)) {
            printHelp();
        } else {
            print(stdout, QStringLiteral("Torvane %1\n").arg(QStringLiteral(TORVANE_VERSION)));
        }
        return 0;
    }

    if (const std::optional<QString> problem = DisplayCheck::problem(m_arguments)) {
        print(stderr,
              QStringLiteral("%1: %2\n").arg(QFileInfo(m_arguments.value(0)).fileName(), *problem));
        return 1;
    }
    return std::nullopt;
}

void StartUp::printHelp() const
{
    const QString name = CWinApp::executableBaseName();
    QString settings = ProfileStore::settingsPath(StringTable::load(StringId::RegistryKey), name);
    if (settings.isEmpty()) {
        settings = QStringLiteral("none: neither XDG_CONFIG_HOME nor HOME is set");
    }
    print(stdout, QStringLiteral("Usage: %1 [options]\n"
                                 "A dice roller for tabletop games.\n"
                                 "\n"
                                 "Options:\n"
                                 "  -h, --help     Show this help and exit.\n"
                                 "  -v, --version  Show the version and exit.\n"
                                 "Qt's own options, such as -platform and -display, also apply.\n"
                                 "\n"
                                 "Settings: %2\n")
                      .arg(name, QDir::toNativeSeparators(settings)));
}
