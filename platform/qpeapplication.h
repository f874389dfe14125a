#pragma once

#include <QApplication>

class SoundPlayer;

// Stand-in for the handheld environment's application object. Everything the program
// needs of it is plain QApplication, plus the sound service that QSound::play() reaches.
class QPEApplication : public QApplication
{
    Q_OBJECT

public:
    enum Type { GuiClient };

    QPEApplication(int &argc, char **argv, Type type = GuiClient);

    SoundPlayer *soundPlayer() const { return sound_player; }

    // The running QPEApplication, or null when the process runs a plain QApplication.
    static QPEApplication *instance();

private:
    SoundPlayer *sound_player;
};
