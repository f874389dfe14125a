#include "testsupport.h"

class Placeholder_tst_soundplayer : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() { QSKIP("not written yet"); }
};

int main(int argc, char **argv)
{
    return runTests<Placeholder_tst_soundplayer>(argc, argv);
}

#include "tst_soundplayer.moc"
