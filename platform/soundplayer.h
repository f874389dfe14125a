#pragma once

#include <QObject>
#include <QString>

class QSoundEffect;

// Plays the sounds compiled into the program under ":/sounds/" by bare file name.
//
// One effect is kept and its source reloaded for every play: a reused QSoundEffect goes
// quiet after a few plays otherwise, and an effect per play that waits for the end of its
// sound is never freed where no audio server answers. The audio work itself runs from the
// event loop, so play() never waits for decoding or for the device.
class SoundPlayer : public QObject
{
    Q_OBJECT

public:
    explicit SoundPlayer(QObject *parent = nullptr);

    void play(const QString &name);

    // Requests are still announced through requested() while output is off; tests use
    // this to watch the sound service without making a noise.
    void setOutputEnabled(bool enabled) { output_enabled = enabled; }
    bool isOutputEnabled() const { return output_enabled; }

signals:
    // Emitted synchronously by play(), before it returns.
    void requested(const QString &name);

private:
    void playPending();
    void warnOnce(const QString &why);

    QSoundEffect *effect = nullptr;
    QString pending_name;
    bool output_enabled = true;
    bool warned = false;
};
