// What one lookup costs: the table scan by number and the read by draw that
// Input_Serch::Push_ok() calls, and the real Push_ok() with its box shown and closed at once,
// which is what the user waits for.
#include "past_data.h"
#include "serch.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {
// Call this right before Push_ok(): the zero timer fires once an event loop runs again, here the
// one that serves the modal box, and done() then ends that box. A modal widget that is not a
// QMessageBox is left alone.
void closeBoxOnceShown()
{
    QTimer::singleShot(0, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->done(QMessageBox::Ok);
    });
}

// Finds the button by its caption, so the data rows must spell a mode exactly as the window does.
// Null where no caption matches, which the caller checks.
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
    QTest::addColumn<int>("count");
    // The second value is the number of draws expected, so a quick lookup that finds the wrong
    // count fails the comparison after the timed loop.
    QTest::newRow("4, one draw") << 4 << 1;
    QTest::newRow("19, three draws") << 19 << 3;
    QTest::newRow("33, four draws") << 33 << 4;
    QTest::newRow("2, none") << 2 << 0;
}

void BenchLookup::byNumber()
{
    QFETCH(int, entered);
    QFETCH(int, count);
    DrawMatches matches;
    QBENCHMARK
    {
        matches = drawsWithResult(entered);
    }
    QCOMPARE(matches.count, count);
}

void BenchLookup::byDraw_data()
{
    QTest::addColumn<int>("entered");
    QTest::addColumn<int>("result");
    QTest::newRow("1") << 1 << 191;
    QTest::newRow("1000") << 1000 << 165;
}

void BenchLookup::byDraw()
{
    QFETCH(int, entered);
    QFETCH(int, result);
    // volatile: the read must happen on every round, not once.
    volatile int draw = entered;
    std::int32_t found = 0;
    QBENCHMARK
    {
        found = resultOfDraw(draw);
    }
    QCOMPARE(found, result);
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
    // Waiting here keeps the first showing of the window out of the timed part.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QRadioButton *modeButtonFound = modeButton(window, mode);
    QVERIFY(modeButtonFound);
    modeButtonFound->click();
    auto *edit = window.findChild<QLineEdit *>();
    QVERIFY(edit);
    // The body runs as often as QtTest asks. One armed timer closes one box, so the entry and the
    // timer are set again on every round.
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
