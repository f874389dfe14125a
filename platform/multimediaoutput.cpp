/*
 * Plays sounds through one QSoundEffect, created on the first play and kept. Problems known at
 * once are returned by play(); later ones reach the failure handler through statusChanged.
 */
#include "multimediaoutput.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

QString MultimediaOutput::play(const QUrl &source)
{
    if (QMediaDevices::defaultAudioOutput().isNull())
        return QStringLiteral("no audio output device");

    // A failed effect stays failed; start over with a new one.
    if (effect && effect->status() == QSoundEffect::Error) {
        effect->deleteLater();
        effect = nullptr;
    }
    if (!effect) {
        effect = new QSoundEffect(this);
        connect(effect, &QSoundEffect::statusChanged, this, [this, e = effect] {
            if (e->status() == QSoundEffect::Error && failed)
                failed(QStringLiteral("the sound could not be played"));
        });
    }
    // Setting an unchanged source does nothing, so it is cleared first to force a reload when the
    // same sound repeats.
    effect->setSource(QUrl());
    effect->setSource(source);
    effect->play();
    return QString();
}

void MultimediaOutput::setFailureHandler(std::function<void(const QString &)> handler)
{
    failed = std::move(handler);
}
