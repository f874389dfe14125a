#include "testsupport.h"

class Placeholder_tst_serch : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() { QSKIP("not written yet"); }
};

int main(int argc, char **argv)
{
    return runTests<Placeholder_tst_serch>(argc, argv);
}

#include "tst_serch.moc"
