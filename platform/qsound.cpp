/*
 * Hands the name to the application's SoundPlayer; without a QPEApplication the request is
 * silently dropped.
 */
#include "qsound.h"

#include "qpeapplication.h"
#include "soundplayer.h"

void QSound::play(const QString &filename)
{
    if (QPEApplication *app = QPEApplication::instance())
        app->soundPlayer()->play(filename);
}
