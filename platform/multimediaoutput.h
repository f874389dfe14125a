#pragma once

#include "soundoutput.h"

#include <QObject>

class QSoundEffect;

// Plays through Qt Multimedia. One effect is kept and its source reloaded for every play: a
// reused QSoundEffect goes quiet after a few plays otherwise, and an effect per play that
// waits for the end of its sound is never freed where no audio server answers.
class MultimediaOutput : public QObject, public SoundOutput
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.trivane.SoundOutput/1")
    Q_INTERFACES(SoundOutput)

public:
    QString play(const QUrl &source) override;
    void setFailureHandler(std::function<void(const QString &)> handler) override;

private:
    QSoundEffect *effect = nullptr;
    std::function<void(const QString &)> failed;
};
