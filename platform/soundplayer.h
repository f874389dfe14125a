#pragma once

#include <QObject>
#include <QString>

class SoundOutput;

// Plays the sounds compiled into the program under ":/sounds/" by bare file name.
//
// The audio work runs from the event loop, so play() never waits for the audio stack to
// load, for decoding or for the device. Where no sound can be played it says so once.
class SoundPlayer : public QObject
{
    Q_OBJECT

public:
    explicit SoundPlayer(QObject *parent = nullptr);

    void play(const QString &name);

    // Requests are still announced through requested() while output is off; tests use
    // this to watch the sound service without making a noise.
    void setOutputEnabled(bool enabled) { output_enabled = enabled; }

signals:
    // Emitted synchronously by play(), before it returns.
    void requested(const QString &name);

private:
    void playPending();
    bool loadOutput();
    void warnOnce(const QString &why);

    SoundOutput *output = nullptr;
    QString pending_name;
    bool output_enabled = true;
    bool no_output = false; // the plugin failed to load; don't try again
    bool warned = false;
};
