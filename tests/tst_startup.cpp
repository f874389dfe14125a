#include "mainwindow.h"
#include "random.h"
#include "serch.h"
#include "setup_config.h"
#include "testsupport.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// Every widget announces its birth with a Create event from the QWidget constructor; an
// application-wide filter sees them all, in the order the constructors ran.
class CreationLog : public QObject
{
public:
    CreationLog() { QCoreApplication::instance()->installEventFilter(this); }

    // Only ever compared, never dereferenced: some of these may be gone by now.
    int indexOf(const QObject *widget) const { return created.indexOf(widget); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Create)
            created << watched;
        return false;
    }

private:
    QList<const QObject *> created;
};

// Counts the Show events of the windows it watches.
class ShowCounter : public QObject
{
public:
    void watch(QWidget *w) { w->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

QPushButton *button(QWidget *window, const QString &caption)
{
    for (QPushButton *b : window->findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

QList<QWidget *> visibleWindows()
{
    QList<QWidget *> visible;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            visible << w;
    return visible;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowsAtStartup();
    void hiddenWindowsStayHiddenWhileRunning();
    void hiddenWindowsOutliveMainWindow();

private:
    // Starts the program as main() does, and sorts out the windows it made.
    void start();
    QList<QWidget *> newWindows() const;

    QList<QWidget *> windowsBefore;
    std::unique_ptr<CreationLog> log;
    std::unique_ptr<Main_Window> mainWindow;
    Setup_config *dialog = nullptr;
    QList<Input_Serch *> lookups; // in the order created
};

void TestStartup::init()
{
    windowsBefore = QApplication::topLevelWidgets();
}

// The hidden windows are meant to live as long as the process; a test ends that life
// itself, so that the next test starts from an empty screen and the leak checker sees only
// real leaks.
void TestStartup::cleanup()
{
    log.reset();
    mainWindow.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qDeleteAll(newWindows());
    dialog = nullptr;
    lookups.clear();
}

QList<QWidget *> TestStartup::newWindows() const
{
    QList<QWidget *> made;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!windowsBefore.contains(w))
            made << w;
    return made;
}

void TestStartup::start()
{
    log = std::make_unique<CreationLog>();
    mainWindow = std::make_unique<Main_Window>();
    mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));

    for (QWidget *w : newWindows()) {
        if (auto *d = qobject_cast<Setup_config *>(w)) {
            QVERIFY(!dialog);
            dialog = d;
        } else if (auto *serch = qobject_cast<Input_Serch *>(w)) {
            lookups << serch;
        }
    }
    QVERIFY(dialog);
    std::sort(lookups.begin(), lookups.end(),
              [this](Input_Serch *a, Input_Serch *b) { return log->indexOf(a) < log->indexOf(b); });
    QCOMPARE(lookups.size(), 2);
}

void TestStartup::windowsAtStartup()
{
    start();
    if (QTest::currentTestFailed())
        return;

    const QList<QWidget *> made = newWindows();
    QCOMPARE(made.size(), 4);
    QCOMPARE(visibleWindows(), QList<QWidget *>({mainWindow.get()}));
    QVERIFY(made.contains(mainWindow.get()));
    for (QWidget *w : made) {
        QVERIFY2(w->windowTitle().isEmpty(), w->metaObject()->className());
        QVERIFY(!w->parentWidget());
    }
    const QList<QWidget *> hidden = {dialog, lookups[0], lookups[1]};
    for (QWidget *w : hidden)
        QVERIFY(w->isHidden());

    // Main window, its display, the dialog, the dialog's lookup window before any of the
    // dialog's own children, then the main window's lookup window, then the Stop button.
    const int mainAt = log->indexOf(mainWindow.get());
    const int displayAt = log->indexOf(mainWindow->findChild<Random *>());
    const int dialogAt = log->indexOf(dialog);
    const int firstLookupAt = log->indexOf(lookups[0]);
    const int secondLookupAt = log->indexOf(lookups[1]);
    const int stopAt = log->indexOf(button(mainWindow.get(), QStringLiteral("Stop")));
    QVERIFY(mainAt >= 0);
    QVERIFY(mainAt < displayAt);
    QVERIFY(displayAt < dialogAt);
    QVERIFY(dialogAt < firstLookupAt);
    QVERIFY(secondLookupAt < stopAt);
    const QList<QWidget *> dialogParts = dialog->findChildren<QWidget *>();
    QVERIFY(!dialogParts.isEmpty());
    for (QWidget *part : dialogParts) {
        QVERIFY(log->indexOf(part) > firstLookupAt);
        QVERIFY(log->indexOf(part) < secondLookupAt);
    }

    // The first lookup window is the dialog's own: its "serch" button shows that one.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTest::mouseClick(button(dialog, QStringLiteral("serch")), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(lookups[0]));
    QVERIFY(lookups[1]->isHidden());
}

void TestStartup::hiddenWindowsStayHiddenWhileRunning()
{
    start();
    if (QTest::currentTestFailed())
        return;

    ShowCounter counter;
    counter.watch(dialog);
    counter.watch(lookups[0]);
    counter.watch(lookups[1]);
    auto *lcd = mainWindow->findChild<Random *>();
    QPushButton *stopButton = button(mainWindow.get(), QStringLiteral("Stop"));
    QPushButton *startButton = button(mainWindow.get(), QStringLiteral("Start"));

    QTest::qWait(150);
    for (int round = 0; round < 4; ++round) {
        QTest::mouseClick(stopButton, Qt::LeftButton);
        QVERIFY(!lcd->roll_timer->isActive());
        QTest::qWait(50);
        QTest::mouseClick(startButton, Qt::LeftButton);
        QVERIFY(lcd->roll_timer->isActive());
        QTest::qWait(50);
        QCOMPARE(visibleWindows(), QList<QWidget *>({mainWindow.get()}));
    }
    QCOMPARE(counter.shows, 0);
    QCOMPARE(newWindows().size(), 4);
}

void TestStartup::hiddenWindowsOutliveMainWindow()
{
    start();
    if (QTest::currentTestFailed())
        return;

    const QList<QPointer<QWidget>> hidden = {dialog, lookups[0], lookups[1]};
    mainWindow.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(20);

    for (const QPointer<QWidget> &w : hidden) {
        QVERIFY(w);
        QVERIFY(w->isHidden());
    }
    QCOMPARE(newWindows().size(), 3);
    QVERIFY(visibleWindows().isEmpty());
}

int main(int argc, char **argv)
{
    return runTests<TestStartup>(argc, argv);
}

#include "tst_startup.moc"
