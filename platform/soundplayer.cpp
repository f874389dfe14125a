#include "soundplayer.h"

#include "buildconfig.h"
#include "soundoutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPluginLoader>
#include <QUrl>

SoundPlayer::SoundPlayer(QObject *parent) : QObject(parent) {}

void SoundPlayer::play(const QString &name)
{
    emit requested(name);
    if (!output_enabled)
        return;
    // Several presses within one turn of the event loop make one sound.
    const bool queued = !pending_name.isEmpty();
    pending_name = name;
    if (!queued)
        QMetaObject::invokeMethod(this, &SoundPlayer::playPending, Qt::QueuedConnection);
}

void SoundPlayer::playPending()
{
    const QString name = pending_name;
    pending_name.clear();

    // Only bare names: a name can never reach outside the program's own sounds.
    const QString path = QStringLiteral(":/sounds/") + name;
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || !QFile::exists(path)) {
        warnOnce(QStringLiteral("no sound named \"%1\"").arg(name));
        return;
    }
    if (!output && (no_output || !loadOutput()))
        return;
    const QString why = output->play(QUrl(QStringLiteral("qrc") + path));
    if (!why.isEmpty())
        warnOnce(why);
}

bool SoundPlayer::loadOutput()
{
    // Installed and built alike, the plugin stands at the same place relative to the program.
    const QString file = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QString::fromUtf8(BuildConfig::soundPlugin));
    QPluginLoader loader(file);
    QObject *plugin = loader.instance();
    output = qobject_cast<SoundOutput *>(plugin);
    if (!output) {
        no_output = true;
        warnOnce(QStringLiteral("cannot load the sound plugin (%1)").arg(loader.errorString()));
        return false;
    }
    // Dies with the sound service, while the application object still stands: the audio
    // stack must not be torn down after it, when the plugin is unloaded at exit.
    plugin->setParent(this);
    output->setFailureHandler([this](const QString &why) { warnOnce(why); });
    return true;
}

void SoundPlayer::warnOnce(const QString &why)
{
    if (warned)
        return;
    warned = true;
    qWarning("trivane: %s; sounds are off", qUtf8Printable(why));
}
