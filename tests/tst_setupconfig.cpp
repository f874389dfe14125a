#include "testsupport.h"

class Placeholder_tst_setupconfig : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() { QSKIP("not written yet"); }
};

int main(int argc, char **argv)
{
    return runTests<Placeholder_tst_setupconfig>(argc, argv);
}

#include "tst_setupconfig.moc"
