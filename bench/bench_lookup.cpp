// What one lookup costs. Input_Serch::Push_ok() answers in a modal message box, and its scan
// is private, so the scan and the formatting of the answer are timed here the way Push_ok()
// performs them over past_data; the last benchmark times the real Push_ok() with its box
// shown and closed at once, which is what the user waits for.
#include "past_data.h"
#include "serch.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {
// The lookup by number of Input_Serch: every draw is compared, the first three matching
// draws are kept, and the answer is formatted for the count found.
QString answerForNumber(int entered)
{
    int count = 0;
    int draws[3] = {};
    for (int i = 0; i < past_data_size; ++i) {
        if (past_data[i] != entered)
            continue;
        if (count < 3)
            draws[count] = i + 1;
        ++count;
    }
    switch (count) {
    case 0:
        return QStringLiteral("There aren't No Namber");
    case 1:
        return QString::asprintf("Data:%d\n\nThere  is %d time \n\nNo:%d\n\n", entered, count,
                                 draws[0]);
    case 2:
        return QString::asprintf("Data:%d\n\nThere  are %d times\n\n No:%d\n\nNo:%d\n\n", entered,
                                 count, draws[0], draws[1]);
    case 3:
        return QString::asprintf(
            "Data:%d\n\nThere  are      %dtimes\n\nNo:%d\n\nNo:%d\n\nNo:%d\n\n", entered, count,
            draws[0], draws[1], draws[2]);
    default:
        return QString::asprintf("Data:%d\n\nThere  are %d times", entered, count);
    }
}

// The lookup by draw: one indexed read and its answer.
QString answerForDraw(int entered)
{
    return QString::asprintf("past_date[%d]=%d", entered, past_data[entered - 1]);
}

void closeBoxOnceShown()
{
    QTimer::singleShot(0, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->done(QMessageBox::Ok);
    });
}

QRadioButton *modeButton(const QWidget &window, const QString &caption)
{
    for (QRadioButton *b : window.findChildren<QRadioButton *>())
        if (b->text() == caption)
            return b;
    return nullptr;
}
} // namespace

class BenchLookup : public QObject
{
    Q_OBJECT

private slots:
    void byNumber_data();
    void byNumber();
    void byDraw_data();
    void byDraw();
    void pushOkWithBox_data();
    void pushOkWithBox();
};

void BenchLookup::byNumber_data()
{
    QTest::addColumn<int>("entered");
    QTest::addColumn<QString>("expected");
    QTest::newRow("4, one draw") << 4 << QStringLiteral("No:252");
    QTest::newRow("19, three draws") << 19 << QStringLiteral("No:945");
    QTest::newRow("33, four draws") << 33 << QStringLiteral("There  are 4 times");
    QTest::newRow("2, none") << 2 << QStringLiteral("There aren't No Namber");
}

void BenchLookup::byNumber()
{
    QFETCH(int, entered);
    QFETCH(QString, expected);
    QString answer;
    QBENCHMARK
    {
        answer = answerForNumber(entered);
    }
    QVERIFY2(answer.contains(expected), qPrintable(answer));
}

void BenchLookup::byDraw_data()
{
    QTest::addColumn<int>("entered");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1") << 1 << QStringLiteral("past_date[1]=191");
    QTest::newRow("1000") << 1000 << QStringLiteral("past_date[1000]=165");
}

void BenchLookup::byDraw()
{
    QFETCH(int, entered);
    QFETCH(QString, expected);
    QString answer;
    QBENCHMARK
    {
        answer = answerForDraw(entered);
    }
    QCOMPARE(answer, expected);
}

void BenchLookup::pushOkWithBox_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("entry");
    QTest::newRow("by number, 33") << QStringLiteral("Data to Times") << QStringLiteral("33");
    QTest::newRow("by draw, 1000") << QStringLiteral("Times to Data") << QStringLiteral("1000");
}

void BenchLookup::pushOkWithBox()
{
    QFETCH(QString, mode);
    QFETCH(QString, entry);
    Input_Serch window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QRadioButton *modeButtonFound = modeButton(window, mode);
    QVERIFY(modeButtonFound);
    modeButtonFound->click();
    auto *edit = window.findChild<QLineEdit *>();
    QVERIFY(edit);
    QBENCHMARK
    {
        edit->setText(entry);
        closeBoxOnceShown();
        window.Push_ok();
    }
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchLookup bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_lookup.moc"
