#pragma once

#include <QString>
#include <QtPlugin>

#include <functional>

class QUrl;

// The audio stack behind the sound service. It comes as a plugin, loaded at the first sound,
// so that start-up loads neither Qt Multimedia nor the audio libraries under it.
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;

    // Starts playing source and returns at once; returns why it cannot, or an empty string.
    virtual QString play(const QUrl &source) = 0;

    // Told why, when a sound that play() accepted fails later on.
    virtual void setFailureHandler(std::function<void(const QString &)> handler) = 0;
};

Q_DECLARE_INTERFACE(SoundOutput, "org.trivane.SoundOutput/1")
