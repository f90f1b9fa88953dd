// SPDX-License-Identifier: MIT

#include "SoundPlayer.h"

#include "DataFiles.h"
#include "SoundOutput.h"
#include "SoundOutputPlugin.h"

#include <QPluginLoader>

namespace {

// The sound plugin, where the program looks for it.
QString pluginFileName()
{
    const QString name = QStringLiteral("torvane_sound.so");
    const QString found = DataFiles::locateIn(DataFiles::pluginDirectories(), name);
    // A bare name still reaches the loader, so a missing plugin fails there with an error to
    // report.
    return found.isEmpty() ? name : found;
}

// Loaded once for the process; a plugin that failed to load is not tried again.
SoundOutputPlugin* soundPlugin()
{
    static SoundOutputPlugin* const plugin = [] {
        QPluginLoader loader(pluginFileName());
        auto* found = qobject_cast<SoundOutputPlugin*>(loader.instance());
        if (!found) {
            qWarning("No sound: %s", qUtf8Printable(loader.errorString()));
        }
        // The loader's destructor does not unload the plugin, so the instance outlives it.
        return found;
    }();
    return plugin;
}

} // namespace

SoundPlayer::SoundPlayer(QObject* parent)
    : QObject(parent)
{}

SoundOutput* SoundPlayer::output()
{
    // Stays null without a plugin; later calls get the cached null and load nothing.
    if (!m_output) {
        if (SoundOutputPlugin* plugin = soundPlugin()) {
            m_output = plugin->createOutput(this);
        }
    }
    return m_output;
}

void SoundPlayer::stop()
{
    Q_EMIT stopRequested();
    // Asks the member rather than output(), so that a stop before the first sound does not load
    // the plugin.
    if (m_output) {
        m_output->stop();
    }
}

void SoundPlayer::playAsync(const QString& fileName)
{
    const QString path = DataFiles::locate(fileName);
    if (path.isEmpty()) {
        return;
    }
    // Sent even when there is no plugin and nothing will be heard.
    Q_EMIT playRequested(path);
    if (SoundOutput* sound = output()) {
        sound->play(path);
    }
}
