#pragma once

class QString;

// The platform's sound service: plays a sound given by bare file name and returns at once.
class QSound
{
public:
    static void play(const QString &filename);
};
