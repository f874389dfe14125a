/*
 * Drives the main window and its rolling display with simulated clicks and keys, and checks
 * geometry, pixels, timer state and sound requests. Each test builds its own widgets, so no button
 * or timer state carries over, but rand() and the sound player are shared by the process. Tests
 * that expect a given number therefore seed rand() right before they build the display. The
 * helpers repeat the draw order of Random::showRand, units first, and must follow it.
 */
#include "buildconfig.h"
#include "mainwindow.h"
#include "random.h"
#include "testsupport.h"

#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <cstdlib>

namespace {

// Searches at any depth and returns null if no button has the caption.
QPushButton *button(QWidget *window, const QString &caption)
{
    for (QPushButton *b : window->findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

// A seed from which the display's first draw is `number`.
unsigned seedDrawing(int number)
{
    // Tries seeds from 1 upwards until the three digits match: 907 needs draws ending in 7, 0 and
    // 9. The number must lie in 0 to 999, or no seed can match and the loop does not end. The
    // draws of the seed found are used up on return, so the caller has to seed again.
    for (unsigned seed = 1;; ++seed) {
        std::srand(seed);
        const int units = std::rand() % 10;
        const int tens = std::rand() % 10;
        const int hundreds = std::rand() % 10;
        if (hundreds * 100 + tens * 10 + units == number)
            return seed;
    }
}

QImage lcdShowing(const QString &text)
{
    QLCDNumber lcd;
    // The size Random gives itself, so that the two images can be compared pixel by pixel.
    lcd.resize(200, 60);
    lcd.display(text);
    return lcd.grab().toImage();
}

// The window's state at the moment a sound is asked for, which a check after the click could no
// longer see.
struct SoundRequest
{
    QString name;
    bool stopEnabled;
    bool startEnabled;
    bool timerActive;
    int interval;
};

} // namespace

// QtTest runs the private slots in this order and pairs a test with the _data slot of the same
// name. The class stands in a .cpp file, so its moc output has to be included at the end.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void windowAsBuilt();
    void creditLabelIsBlackPanelWithWhiteText();
    void creditHeadingHasGlyphs();
    void displayRollsAtSlowRateFromConstruction();
    void firstNumberComesFromDefaultSeed();
    void numbersShowWithoutLeadingZeros_data();
    void numbersShowWithoutLeadingZeros();
    void stopAndStartByMouse();
    void disabledButtonIgnoresClicks();
    void spaceTogglesThroughFocus();
    void closingTheWindowEndsTheEventLoop();
};

void TestMainWindow::windowAsBuilt()
{
    Main_Window w;
    QCOMPARE(w.geometry(), QRect(0, 27, 640, 480));
    QVERIFY(w.windowTitle().isEmpty());
    QVERIFY(!w.parentWidget());

    // Children in construction order: display, Stop, credit label, Start.
    const QList<QWidget *> children = w.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // The count also shows that the setup and search windows are not children of this one.
    QCOMPARE(children.size(), 4);
    auto *lcd = qobject_cast<Random *>(children[0]);
    auto *stop = qobject_cast<QPushButton *>(children[1]);
    auto *label = qobject_cast<QLabel *>(children[2]);
    auto *start = qobject_cast<QPushButton *>(children[3]);
    // A wrong type casts to null; stopping here keeps the lines below from dereferencing it.
    QVERIFY(lcd && stop && label && start);

    QCOMPARE(lcd->geometry(), QRect(235, 80, 200, 60));
    QCOMPARE(stop->geometry(), QRect(240, 160, 60, 30));
    QCOMPARE(stop->text(), QStringLiteral("Stop"));
    QVERIFY(stop->isEnabled());
    QCOMPARE(start->geometry(), QRect(340, 160, 60, 30));
    QCOMPARE(start->text(), QStringLiteral("Start"));
    QVERIFY(!start->isEnabled());
    QCOMPARE(label->geometry(), QRect(20, 290, 600, 100));

    const QString expected =
        QString::fromUtf8("\n\t\t音楽と素材\n\t") + QString::fromUtf8(BuildConfig::providerName) +
        QStringLiteral("\n\te-mail:") + QString::fromUtf8(BuildConfig::providerAddress);
    QCOMPARE(label->text(), expected);
    // A newline at the end of the address would be in both strings compared above, and empty
    // values would compare equal too, so these are checked separately.
    QVERIFY(!label->text().endsWith(QLatin1Char('\n')));
    QVERIFY(!QString::fromUtf8(BuildConfig::providerName).isEmpty());
    QVERIFY(!QString::fromUtf8(BuildConfig::providerAddress).isEmpty());
}

void TestMainWindow::creditLabelIsBlackPanelWithWhiteText()
{
    Main_Window w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *label = w.findChild<QLabel *>();
    QCOMPARE(label->palette().color(QPalette::Window), QColor(Qt::black));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));

    // What the user sees: the whole rectangle black but for white-ish text.
    const QImage shot = w.grab(label->geometry()).toImage();
    // Pixels between the two limits, such as smoothed glyph edges, count as neither.
    int black = 0, light = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.lightness() == 0)
                ++black;
            else if (c.lightness() > 200)
                ++light;
            QCOMPARE(c.red(), c.green()); // grey levels only
        }
    }
    QCOMPARE(shot.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(shot.width() - 1, shot.height() - 1), QColor(Qt::black));
    // At one image pixel per unit the 600 x 100 label has 60000 pixels, of which more than 48000
    // must be black.
    QVERIFY2(black > shot.width() * shot.height() * 8 / 10, "the panel is not black");
    QVERIFY2(light > 100, "no white text on the panel");
}

void TestMainWindow::creditHeadingHasGlyphs()
{
    Main_Window w;
    auto *label = w.findChild<QLabel *>();
    const QString heading = QString::fromUtf8("音楽と素材");

    // Lay the heading out in the label's own font, fallbacks included, and check that
    // every character got a real glyph rather than the empty box.
    QTextLayout layout(heading, label->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        for (quint32 index : run.glyphIndexes()) {
            QVERIFY2(index != 0, qPrintable(font.familyName() + " has no glyph"));
            ++glyphs;
        }
        for (const QChar c : heading)
            QVERIFY2(font.supportsCharacter(c), qPrintable(font.familyName() + " lacks " + c));
    }
    // Five characters, five glyphs. This also fails if there were no runs and the loops above
    // checked nothing.
    QCOMPARE(glyphs, heading.size());
}

void TestMainWindow::displayRollsAtSlowRateFromConstruction()
{
    Random lcd(nullptr);
    QVERIFY(lcd.roll_timer->isActive());
    QCOMPARE(lcd.roll_timer->interval(), 100);
    QVERIFY(!lcd.roll_timer->isSingleShot());
    QCOMPARE(lcd.roll_timer->parent(), &lcd);
    QCOMPARE(lcd.size(), QSize(200, 60));
    QCOMPARE(lcd.digitCount(), 5);
    QCOMPARE(lcd.mode(), QLCDNumber::Dec);

    // One tick would not show that the timer repeats, hence two waits, each ten times the
    // interval.
    QSignalSpy ticks(lcd.roll_timer, &QTimer::timeout);
    QVERIFY(ticks.wait(1000));
    QVERIFY(ticks.wait(1000));
}

void TestMainWindow::firstNumberComesFromDefaultSeed()
{
    // The C library starts as if seeded with 1; units come from the first rand().
    std::srand(1);
    const int units = std::rand() % 10;
    const int tens = std::rand() % 10;
    const int hundreds = std::rand() % 10;

    // The draws above moved the generator on, so it is seeded again for the window to repeat them.
    std::srand(1);
    Main_Window w;
    // No event loop has run since construction, so the timer cannot have replaced the first number
    // yet.
    const int shown = w.findChild<Random *>()->intValue();
    QCOMPARE(shown, hundreds * 100 + tens * 10 + units);
#ifdef __GLIBC__
    // The last digits 3, 6 and 7 are units, tens and hundreds: 700 + 60 + 3.
    QCOMPARE(shown, 763); // glibc: 1804289383, 846930886, 1681692777
#endif
}

void TestMainWindow::numbersShowWithoutLeadingZeros_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("zero") << 0;
    QTest::newRow("one digit") << 5;
    QTest::newRow("two digits") << 42;
    QTest::newRow("three digits") << 907;
}

void TestMainWindow::numbersShowWithoutLeadingZeros()
{
    QFETCH(int, number);
    std::srand(seedDrawing(number));
    Random lcd(nullptr);
    lcd.roll_timer->stop();
    QCOMPARE(lcd.intValue(), number);

    const QImage shown = lcd.grab().toImage();
    QCOMPARE(shown, lcdShowing(QString::number(number)));
    // Padded to three places, 42 becomes "042" and must look different; 907 would stay the same,
    // so it is left out.
    if (number < 100)
        QVERIFY(shown != lcdShowing(QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'))));
}

void TestMainWindow::stopAndStartByMouse()
{
    Main_Window w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *lcd = w.findChild<Random *>();
    QPushButton *stop = button(&w, QStringLiteral("Stop"));
    QPushButton *start = button(&w, QStringLiteral("Start"));

    // Each request is stamped with the state at the moment the sound was asked for.
    QList<SoundRequest> requests;
    // The lambda runs inside the emit, before the slot that asked for the sound goes on.
    connect(QPEApplication::instance()->soundPlayer(), &SoundPlayer::requested, &w,
            [&](const QString &name) {
                requests.append({name, stop->isEnabled(), start->isEnabled(),
                                 lcd->roll_timer->isActive(), lcd->roll_timer->interval()});
            });

    for (int round = 0; round < 3; ++round) {
        QTest::mouseClick(stop, Qt::LeftButton);
        QCOMPARE(requests.size(), 2 * round + 1);
        const SoundRequest atStop = requests.last();
        QCOMPARE(atStop.name, QStringLiteral("click12.wav"));
        // The sound is requested before anything changes: Stop is still enabled and the timer
        // still runs. The two lines after the interval check see the state once the slot is done.
        QVERIFY(atStop.stopEnabled && !atStop.startEnabled && atStop.timerActive);
        // The display is built with 100 ms; Start sets 1 ms, which the Stop of the next round then
        // finds.
        QCOMPARE(atStop.interval, round == 0 ? 100 : 1);
        QVERIFY(!stop->isEnabled() && start->isEnabled());
        QVERIFY(!lcd->roll_timer->isActive());

        const int frozen = lcd->intValue();
        // Longer than two ticks at the slow rate, so a timer still running would have had time to
        // draw.
        QTest::qWait(250);
        QCOMPARE(lcd->intValue(), frozen);

        QSignalSpy ticks(lcd->roll_timer, &QTimer::timeout);
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(requests.size(), 2 * round + 2);
        const SoundRequest atStart = requests.last();
        QCOMPARE(atStart.name, QStringLiteral("click12.wav"));
        QVERIFY(!atStart.stopEnabled && atStart.startEnabled && !atStart.timerActive);
        QVERIFY(stop->isEnabled() && !start->isEnabled());
        QVERIFY(lcd->roll_timer->isActive());
        QVERIFY(!lcd->roll_timer->isSingleShot());
        QCOMPARE(lcd->roll_timer->interval(), 1);
        QCOMPARE(lcd->intValue(), frozen); // the press itself draws nothing
        // The click is delivered without running the event loop, so the first tick can only come
        // in the wait below.
        QCOMPARE(ticks.count(), 0);
        QVERIFY(ticks.wait(1000));
        QTRY_VERIFY(ticks.count() > 5); // repeating
    }
}

void TestMainWindow::disabledButtonIgnoresClicks()
{
    Main_Window w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QSignalSpy requests(QPEApplication::instance()->soundPlayer(), &SoundPlayer::requested);
    QPushButton *stop = button(&w, QStringLiteral("Stop"));
    QPushButton *start = button(&w, QStringLiteral("Start"));

    QTest::mouseClick(start, Qt::LeftButton);
    QCOMPARE(requests.count(), 0);
    QVERIFY(stop->isEnabled());
    QTest::mouseClick(stop, Qt::LeftButton);
    QTest::mouseClick(stop, Qt::LeftButton);
    // The first click disables Stop, so the second one makes no request.
    QCOMPARE(requests.count(), 1);
    QVERIFY(start->isEnabled());
}

void TestMainWindow::spaceTogglesThroughFocus()
{
    Main_Window w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *lcd = w.findChild<Random *>();
    QPushButton *stop = button(&w, QStringLiteral("Stop"));
    QPushButton *start = button(&w, QStringLiteral("Start"));
    stop->setFocus();

    for (int i = 0; i < 4; ++i) {
        // Keys go to whichever widget has the focus, so the loop passes only if pressing one
        // button hands the focus to the other.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        const bool stopped = i % 2 == 0;
        QCOMPARE(lcd->roll_timer->isActive(), !stopped);
        QCOMPARE(QApplication::focusWidget(), stopped ? start : stop);
    }
}

void TestMainWindow::closingTheWindowEndsTheEventLoop()
{
    // As main() runs it: the hidden windows must not keep the loop alive.
    Main_Window w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Fires once exec() is running. Closing the last visible window then quits with 0, while the
    // guard below would give 99.
    QTimer::singleShot(100, &w, &QWidget::close);
    QTimer::singleShot(5000, [] { QCoreApplication::exit(99); }); // would mean it hung
    QCOMPARE(QCoreApplication::exec(), 0);
}

int main(int argc, char **argv)
{
    return runTests<TestMainWindow>(argc, argv);
}

#include "tst_mainwindow.moc"
