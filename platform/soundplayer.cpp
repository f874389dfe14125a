#include "soundplayer.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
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
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        warnOnce(QStringLiteral("no audio output device"));
        return;
    }

    // A failed effect stays failed; start over with a new one.
    if (effect && effect->status() == QSoundEffect::Error) {
        effect->deleteLater();
        effect = nullptr;
    }
    if (!effect) {
        effect = new QSoundEffect(this);
        connect(effect, &QSoundEffect::statusChanged, this, [this, e = effect] {
            if (e->status() == QSoundEffect::Error)
                warnOnce(QStringLiteral("the sound could not be played"));
        });
    }
    effect->setSource(QUrl());
    effect->setSource(QUrl(QStringLiteral("qrc") + path));
    effect->play();
}

void SoundPlayer::warnOnce(const QString &why)
{
    if (warned)
        return;
    warned = true;
    qWarning("trivane: %s; sounds are off", qUtf8Printable(why));
}
