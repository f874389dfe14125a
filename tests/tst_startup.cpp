#include "testsupport.h"

class Placeholder_tst_startup : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() { QSKIP("not written yet"); }
};

int main(int argc, char **argv)
{
    return runTests<Placeholder_tst_startup>(argc, argv);
}

#include "tst_startup.moc"
