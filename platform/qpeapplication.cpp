#include "qpeapplication.h"

#include "buildconfig.h"
#include "soundplayer.h"

QPEApplication::QPEApplication(int &argc, char **argv, Type)
    : QApplication(argc, argv), sound_player(new SoundPlayer(this))
{
    // Lets the desktop match the window to its launcher and icon.
    setDesktopFileName(QString::fromLatin1(BuildConfig::appId));
}

QPEApplication *QPEApplication::instance()
{
    return qobject_cast<QPEApplication *>(QCoreApplication::instance());
}
