/*
 * Drives a Setup_config dialog the way a user would, finding widgets by caption and clicking them,
 * then checks selection, results and the lines written to standard output. Every test builds its
 * own dialog, while init() and cleanup() remove the parentless lookup windows those dialogs leave
 * behind. The helpers look up keys by keypad title plus caption, because the same digits appear on
 * three keypads. Output is checked in stretches: StdoutCapture::take() is called after a step so
 * that the next comparison covers only what came later. MarkingTranslator is used by the last test
 * alone, and has to be installed before the dialog is built.
 */
#include "buildconfig.h"
#include "serch.h"
#include "setup_config.h"
#include "testsupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <memory>

namespace {

// Captions in the order the keys are created inside a keypad. dialogAsBuilt() compares this list
// with the child order, and keysAsBuilt_data() pairs it by index with its table of places, so
// reordering it breaks both.
const QStringList KeyCaptions = {QStringLiteral("9"), QStringLiteral("8"), QStringLiteral("7"),
                                 QStringLiteral("6"), QStringLiteral("5"), QStringLiteral("4"),
                                 QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"),
                                 QStringLiteral("0"), QStringLiteral("#"), QStringLiteral("*")};
// Titles from left to right, which is also child order: index 0, Max_3, sits at x 25 and index 2,
// Max_1, at x 315.
const QStringList KeypadTitles = {QStringLiteral("Max_3"), QStringLiteral("Max_2"),
                                  QStringLiteral("Max_1")};

// Searches the whole subtree and returns the first exact match. A digit must therefore be looked
// up from its keypad, while a unique caption such as "self mode" can be looked up from the dialog.
template <class Button> Button *buttonIn(QWidget *root, const QString &caption)
{
    for (Button *b : root->findChildren<Button *>())
        if (b->text() == caption)
            return b;
    // Many callers pass the result straight to a click, so a caption that is not found shows up
    // there.
    return nullptr;
}

// The mode box is a group box too, but its title is empty, so it never matches a keypad title.
QGroupBox *keypad(QWidget *dialog, const QString &title)
{
    for (QGroupBox *box : dialog->findChildren<QGroupBox *>(Qt::FindDirectChildrenOnly))
        if (box->title() == title)
            return box;
    return nullptr;
}

QRadioButton *key(QWidget *dialog, const QString &title, const QString &caption)
{
    // Narrowing to one keypad first is what tells the "5" of Max_3 from the "5" of Max_1.
    QGroupBox *pad = keypad(dialog, title);
    return pad ? buttonIn<QRadioButton>(pad, caption) : nullptr;
}

// Collects all checked buttons instead of stopping at the first, so that two keys selected at once
// become visible to the comparison.
QStringList selectedIn(QWidget *box)
{
    QStringList selected;
    for (QRadioButton *b : box->findChildren<QRadioButton *>())
        if (b->isChecked())
            selected << b->text();
    return selected;
}

// One selected key per keypad, in the order Max_3, Max_2, Max_1.
QStringList selectedKeys(QWidget *dialog)
{
    // The list has three entries whatever the state: a keypad with nothing checked gives an empty
    // string, and one with both "9" and "5" checked gives "9+5", which matches no expected value.
    // All three keypads must exist under their untranslated titles, as the result of keypad() is
    // dereferenced.
    QStringList keys;
    for (const QString &title : KeypadTitles)
        keys << selectedIn(keypad(dialog, title)).join(QLatin1Char('+'));
    return keys;
}

// The lookup windows have no parent and cannot be reached through the dialog's children, so they
// are picked out of the application's top-level widgets. Hidden ones are included.
QList<Input_Serch *> lookupWindows()
{
    QList<Input_Serch *> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *serch = qobject_cast<Input_Serch *>(w))
            windows << serch;
    return windows;
}

QString versionText()
{
    // The expected text uses the same BuildConfig values as the program is built with, so it
    // cannot reveal an empty one; versionBox() checks for that separately.
    return QStringLiteral("Version:Trivane test9\n\nAuthor:") +
           QString::fromUtf8(BuildConfig::authorName) + QStringLiteral("\n\nE-mail:") +
           QString::fromUtf8(BuildConfig::authorAddress) + QStringLiteral("\n\n") +
           QString::fromUtf8(BuildConfig::copyrightNotice);
}

using MethodSlot = int (Setup_config::*)();

// Maps a keypad to the slot its keys should reach. Whatever is not Max_1 or Max_2 falls through to
// check_ok3, so pass only entries of KeypadTitles.
MethodSlot slotOf(const QString &title)
{
    if (title == QLatin1String("Max_1"))
        return &Setup_config::check_ok;
    if (title == QLatin1String("Max_2"))
        return &Setup_config::check_ok2;
    return &Setup_config::check_ok3;
}

// Answers every lookup with the source text marked, and remembers who asked in which context.
class MarkingTranslator : public QTranslator
{
public:
    struct Lookup
    {
        QString context;
        QString source;
    };

    // "serch" becomes "<<serch>>". Being static, it lets a test work out the caption to look for
    // without recording a lookup.
    static QString marked(const QString &source) { return QStringLiteral("<<") + source + ">>"; }

    // A QTranslator with no file loaded reports itself empty, and installTranslator() counts an
    // empty one as not installed. The answers here come from translate(), so it must claim to have
    // content.
    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char * = nullptr,
                      int = -1) const override
    {
        const QString source = QString::fromUtf8(sourceText);
        lookups.append({QString::fromUtf8(context), source});
        return marked(source);
    }

    // Gives one entry per lookup, repeats included. Comparing with a one-element list thus checks
    // both the context and that the text was asked for exactly once; an empty list means it was
    // never asked for.
    QStringList contextsOf(const QString &source) const
    {
        QStringList contexts;
        for (const Lookup &l : lookups)
            if (l.source == source)
                contexts << l.context;
        return contexts;
    }

    // Mutable because QTranslator declares translate() const, and that is where the entries are
    // added.
    mutable QList<Lookup> lookups;
};

} // namespace

class TestSetupConfig : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dialogAsBuilt();
    void keysAsBuilt_data();
    void keysAsBuilt();
    void selectionIsExclusivePerKeypad();
    void keyWritesMethodCode_data();
    void keyWritesMethodCode();
    void versionBox();
    void okHidesWithResultZeroAndKeepsSelection();
    void serchShowsTheDialogsOwnLookupWindow();
    void captionsTranslatedInOwnContext();

private:
    // Top-level widgets that existed when the test began; cleanup() leaves these alone.
    QList<QWidget *> windowsBefore;
};

void TestSetupConfig::init()
{
    windowsBefore = QApplication::topLevelWidgets();
}

// Each dialog leaves its parentless lookup window behind on purpose; the tests clear them
// so that one test's windows are not another's, and the leak checker sees only real leaks.
void TestSetupConfig::cleanup()
{
    // Widgets already handed to deleteLater() go first, so the list taken next holds only windows
    // that still need deleting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (Input_Serch *serch : lookupWindows())
        if (!windowsBefore.contains(serch))
            delete serch;
}

// The dialog is never shown here, so the geometry and flags are those set by construction, before
// a window system could alter them.
void TestSetupConfig::dialogAsBuilt()
{
    Setup_config dialog;
    QCOMPARE(dialog.geometry(), QRect(100, 100, 460, 280));
    QVERIFY(dialog.windowTitle().isEmpty());
    QVERIFY(!dialog.parentWidget());
    QVERIFY(!dialog.isModal());
    QCOMPARE(dialog.windowModality(), Qt::NonModal);
    // Compared with a plain QDialog instead of a fixed value, because the default flags are Qt's
    // choice.
    QCOMPARE(dialog.windowFlags(), QDialog().windowFlags());
    QVERIFY(dialog.isHidden());

    // Direct children in construction order: mode box, keypads left to right, buttons.
    const QList<QWidget *> children = dialog.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // One mode box, three keypads and three buttons. The fixed indexes below (0, then 1 + i, then
    // 4 + i) rely on this count.
    QCOMPARE(children.size(), 7);

    auto *expect = qobject_cast<QGroupBox *>(children[0]);
    QVERIFY(expect);
    // The mode box is the only widget with an object name, and other tests find it by that name.
    QCOMPARE(expect, dialog.findChild<QGroupBox *>(QStringLiteral("expect")));
    QCOMPARE(expect->geometry(), QRect(12, 12, 180, 40));
    QVERIFY(expect->title().isEmpty());
    const QList<QRadioButton *> modes =
        expect->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(modes.size(), 2);
    QCOMPARE(modes[0]->text(), QStringLiteral("Random mode"));
    QCOMPARE(modes[0]->geometry(), QRect(12, 3, 150, 15));
    QVERIFY(modes[0]->isChecked());
    QCOMPARE(modes[1]->text(), QStringLiteral("self mode"));
    QCOMPARE(modes[1]->geometry(), QRect(12, 20, 150, 15));
    QVERIFY(!modes[1]->isChecked());

    const int keypadX[] = {25, 170, 315};
    for (int i = 0; i < 3; ++i) {
        auto *pad = qobject_cast<QGroupBox *>(children[1 + i]);
        QVERIFY(pad);
        QCOMPARE(pad->title(), KeypadTitles[i]);
        QCOMPARE(pad->geometry(), QRect(keypadX[i], 70, 120, 120));
        QStringList captions;
        // Walks all child widgets, not just radio buttons, so that a stray widget fails the test.
        // The cast is checked before static_cast relies on it.
        for (QWidget *k : pad->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            QVERIFY(qobject_cast<QRadioButton *>(k));
            captions << static_cast<QRadioButton *>(k)->text();
        }
        QCOMPARE(captions, KeyCaptions);
    }

    const QStringList buttonCaptions = {QStringLiteral("ok"), QStringLiteral("Version"),
                                        QStringLiteral("serch")};
    // Each button ends at the right edge of the keypad above it: 65 + 80 = 25 + 120 = 145.
    const int buttonX[] = {65, 210, 355};
    for (int i = 0; i < 3; ++i) {
        auto *b = qobject_cast<QPushButton *>(children[4 + i]);
        QVERIFY(b);
        QCOMPARE(b->text(), buttonCaptions[i]);
        QCOMPARE(b->geometry(), QRect(buttonX[i], 210, 80, 30));
    }

    QVERIFY(dialog.objectName().isEmpty());
    const QList<QWidget *> all = dialog.findChildren<QWidget *>();
    // 45 widgets in all: the 7 direct children, 2 mode buttons and 12 keys on each of 3 keypads.
    // The recursive count also catches widgets nested deeper than the checks above look.
    QCOMPARE(all.size(), 7 + 2 + 3 * 12);
    for (QWidget *w : all)
        QVERIFY2(w == expect || w->objectName().isEmpty(), qPrintable(w->objectName()));
}

// Makes 36 rows, one for each key of each keypad.
void TestSetupConfig::keysAsBuilt_data()
{
    QTest::addColumn<QString>("keypadTitle");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");

    // Same order as KeyCaptions, running down one column before the next: "9", "8", "7" at x 12,
    // then "6", "5", "4" at x 40, then "3", "2", "1" at x 70. The last three are the bottom row
    // from right to left: "0", "#", "*".
    const QPoint places[] = {{12, 25}, {12, 45}, {12, 65}, {40, 25}, {40, 45}, {40, 65},
                             {70, 25}, {70, 45}, {70, 65}, {70, 85}, {40, 85}, {12, 85}};
    for (const QString &title : KeypadTitles) {
        for (int i = 0; i < KeyCaptions.size(); ++i) {
            // The "3" sits two pixels lower on Max_2 and Max_1, at y 27, than on Max_3, at y 25.
            // Changing a copy leaves the table intact for the next keypad.
            QPoint place = places[i];
            if (KeyCaptions[i] == QLatin1String("3") && title != QLatin1String("Max_3"))
                place.setY(27);
            QTest::addRow("%s %s", qPrintable(title), qPrintable(KeyCaptions[i]))
                << title << KeyCaptions[i] << QRect(place, QSize(30, 15));
        }
    }
}

void TestSetupConfig::keysAsBuilt()
{
    QFETCH(QString, keypadTitle);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);

    Setup_config dialog;
    QRadioButton *k = key(&dialog, keypadTitle, caption);
    QVERIFY(k);
    QCOMPARE(k->parentWidget(), keypad(&dialog, keypadTitle));
    QCOMPARE(k->geometry(), geometry);
    // Every keypad starts with "9" selected, which is why untouched keypads read "9" in the other
    // tests.
    QCOMPARE(k->isChecked(), caption == QLatin1String("9"));
    // The two disabled keys are the reason clicks on them have no effect in
    // selectionIsExclusivePerKeypad().
    QCOMPARE(k->isEnabled(), caption != QLatin1String("#") && caption != QLatin1String("*"));
}

void TestSetupConfig::selectionIsExclusivePerKeypad()
{
    Setup_config dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    StdoutCapture out;
    auto *expect = dialog.findChild<QGroupBox *>(QStringLiteral("expect"));

    // Expected lists run Max_3, Max_2, Max_1, so this click may change only the first entry and a
    // click on Max_1 only the last.
    QTest::mouseClick(key(&dialog, "Max_3", "5"), Qt::LeftButton);
    QCOMPARE(selectedKeys(&dialog), QStringList({"5", "9", "9"}));
    QTest::mouseClick(key(&dialog, "Max_3", "0"), Qt::LeftButton);
    QCOMPARE(selectedKeys(&dialog), QStringList({"0", "9", "9"}));
    QTest::mouseClick(key(&dialog, "Max_1", "3"), Qt::LeftButton);
    QCOMPARE(selectedKeys(&dialog), QStringList({"0", "9", "3"}));
    QTest::mouseClick(key(&dialog, "Max_2", "7"), Qt::LeftButton);
    QCOMPARE(selectedKeys(&dialog), QStringList({"0", "7", "3"}));
    QCOMPARE(selectedIn(expect), QStringList({"Random mode"}));
    // Drops the lines written by the key clicks so far; what they say is the business of
    // keyWritesMethodCode().
    out.take();

    // A click on the selected key keeps it selected.
    QTest::mouseClick(key(&dialog, "Max_2", "7"), Qt::LeftButton);
    QCOMPARE(selectedKeys(&dialog), QStringList({"0", "7", "3"}));
    out.take();

    // "#" and "*" take no click and answer none.
    for (const QString &title : KeypadTitles) {
        for (const char *caption : {"#", "*"}) {
            QTest::mouseClick(key(&dialog, title, caption), Qt::LeftButton);
            QVERIFY(!key(&dialog, title, caption)->isChecked());
        }
    }
    QCOMPARE(selectedKeys(&dialog), QStringList({"0", "7", "3"}));
    QCOMPARE(out.take(), QByteArray());

    // The mode buttons exclude each other, leave the keys alone and write nothing.
    QTest::mouseClick(buttonIn<QRadioButton>(expect, "self mode"), Qt::LeftButton);
    QCOMPARE(selectedIn(expect), QStringList({"self mode"}));
    // A second click on the selected mode must not clear it, just as with the keys.
    QTest::mouseClick(buttonIn<QRadioButton>(expect, "self mode"), Qt::LeftButton);
    QCOMPARE(selectedIn(expect), QStringList({"self mode"}));
    QTest::mouseClick(buttonIn<QRadioButton>(expect, "Random mode"), Qt::LeftButton);
    QCOMPARE(selectedIn(expect), QStringList({"Random mode"}));
    QCOMPARE(selectedKeys(&dialog), QStringList({"0", "7", "3"}));
    QCOMPARE(out.take(), QByteArray());
}

// Works out 60 rows: ten digits on three keypads in both modes. "#" and "*" are left out because
// they are disabled.
void TestSetupConfig::keyWritesMethodCode_data()
{
    QTest::addColumn<QString>("keypadTitle");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("selfMode");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("line");

    for (const QString &title : KeypadTitles) {
        for (int digit = 9; digit >= 0; --digit) {
            const QString caption = QString::number(digit);
            // In random mode a digit is its own code, except that "0" stands for 10.
            const int randomCode = digit == 0 ? 10 : digit;
            QTest::addRow("%s %d random", qPrintable(title), digit)
                << title << caption << false << randomCode << QByteArray::number(randomCode) + '\n';

            // Self mode adds ten to the random code: "7" gives 17 and "0" gives 20.
            const int selfCode = digit == 0 ? 20 : 10 + digit;
            // The line carries "method=" for all of Max_3, and for "0" on any keypad. So in self
            // mode "7" writes "method=17" on Max_3 but plain "17" on Max_1, while "0" writes
            // "method=20" on both.
            const bool prefixed = selfCode == 20 || title == QLatin1String("Max_3");
            QTest::addRow("%s %d self", qPrintable(title), digit)
                << title << caption << true << selfCode
                << (prefixed ? QByteArray("method=") : QByteArray()) +
                       QByteArray::number(selfCode) + '\n';
        }
    }
}

void TestSetupConfig::keyWritesMethodCode()
{
    QFETCH(QString, keypadTitle);
    QFETCH(QString, caption);
    QFETCH(bool, selfMode);
    QFETCH(int, code);
    QFETCH(QByteArray, line);

    Setup_config dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    StdoutCapture out;

    // The other keypads hold a key other than this one, so a key wired to the wrong
    // keypad's slot writes a different code.
    const QString elsewhere = caption == QLatin1String("9") ? "0" : "9";
    // setChecked() selects without a click. The empty output required further down shows that this
    // writes nothing either.
    for (const QString &title : KeypadTitles)
        if (title != keypadTitle)
            key(&dialog, title, elsewhere)->setChecked(true);

    // Random mode is the starting state, so its rows need no click.
    if (selfMode) {
        QTest::mouseClick(buttonIn<QRadioButton>(&dialog, "self mode"), Qt::LeftButton);
        QVERIFY(buttonIn<QRadioButton>(&dialog, "self mode")->isChecked());
    }
    QCOMPARE(out.take(), QByteArray()); // the mode alone writes nothing

    QRadioButton *pressed = key(&dialog, keypadTitle, caption);
    // For "9" the key is already selected, so those rows also show that a click writes its line
    // even when the selection does not change.
    QTest::mouseClick(pressed, Qt::LeftButton);
    QVERIFY(pressed->isChecked());
    QCOMPARE(out.take(), line);

    // Called directly the slot returns the code and writes the same line.
    QCOMPARE((dialog.*slotOf(keypadTitle))(), code);
    QCOMPARE(out.take(), line);
}

void TestSetupConfig::versionBox()
{
    Setup_config dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QWidget *boxParent = nullptr;
    bool isMessageBox = false;
    const QList<ShownBox> shown = dismissMessageBoxes([&] {
        // Queued before the click so that it runs while the box is open; once the click has
        // returned, the box is gone and its type and parent can no longer be read. Both the outer
        // and inner lambda write to locals of this test by reference.
        QTimer::singleShot(0, &dialog, [&] {
            QWidget *box = QApplication::activeModalWidget();
            isMessageBox = qobject_cast<QMessageBox *>(box);
            // The box may be null here if none was opened; the checks below then fail instead of
            // the lambda crashing.
            boxParent = box ? box->parentWidget() : nullptr;
        });
        QTest::mouseClick(buttonIn<QPushButton>(&dialog, "Version"), Qt::LeftButton);
    });

    QCOMPARE(shown.size(), 1);
    QVERIFY(isMessageBox);
    QCOMPARE(boxParent, &dialog);
    QCOMPARE(shown[0].title, QStringLiteral("Version"));
    QCOMPARE(shown[0].text, versionText());
    QCOMPARE(shown[0].buttons.size(), 1);
    // An empty value would appear on both sides of the text comparison above and pass it, so each
    // is checked on its own.
    QVERIFY(!QString::fromUtf8(BuildConfig::authorName).isEmpty());
    QVERIFY(!QString::fromUtf8(BuildConfig::authorAddress).isEmpty());
    QVERIFY(!QString::fromUtf8(BuildConfig::copyrightNotice).isEmpty());
    QVERIFY(dialog.isVisible());
}

void TestSetupConfig::okHidesWithResultZeroAndKeepsSelection()
{
    Setup_config dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    StdoutCapture out;

    QTest::mouseClick(buttonIn<QRadioButton>(&dialog, "self mode"), Qt::LeftButton);
    QTest::mouseClick(key(&dialog, "Max_3", "4"), Qt::LeftButton);
    QTest::mouseClick(key(&dialog, "Max_1", "0"), Qt::LeftButton);
    // 10 + 4 with the prefix because the key is on Max_3, and 20 with the prefix because it is
    // "0", although on Max_1.
    QCOMPARE(out.take(), QByteArray("method=14\nmethod=20\n"));

    // Start from a result other than 0, so that 0 is what "ok" set.
    dialog.setResult(QDialog::Accepted);
    // The spy must exist before the click, as it records only signals emitted after its
    // construction.
    QSignalSpy finished(&dialog, &QDialog::finished);
    QTest::mouseClick(buttonIn<QPushButton>(&dialog, "ok"), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 0);

    // Shows the same dialog object again, so the mode and keys must still be as they were left.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(selectedIn(dialog.findChild<QGroupBox *>("expect")), QStringList({"self mode"}));
    QCOMPARE(selectedKeys(&dialog), QStringList({"4", "9", "0"}));
    QTest::mouseClick(key(&dialog, "Max_2", "9"), Qt::LeftButton);
    // Self mode is still in force: "9" on Max_2 gives 10 + 9 without a prefix, where random mode
    // would write "9".
    QCOMPARE(out.take(), QByteArray("19\n"));
}

void TestSetupConfig::serchShowsTheDialogsOwnLookupWindow()
{
    const QList<Input_Serch *> before = lookupWindows();
    // Held by pointer so that the dialog can be destroyed in the middle of the test while its
    // lookup window is still watched.
    auto dialog = std::make_unique<Setup_config>();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    // The dialog made one lookup window of its own, without a parent, and keeps it hidden.
    QList<Input_Serch *> made = lookupWindows();
    // Subtracting the windows that were there before leaves just what this dialog's constructor
    // made.
    for (Input_Serch *old : before)
        made.removeOne(old);
    QCOMPARE(made.size(), 1);
    Input_Serch *serch = made[0];
    QVERIFY(!serch->parentWidget());
    QVERIFY(serch->isHidden());

    StdoutCapture out;
    QPushButton *serchButton = buttonIn<QPushButton>(dialog.get(), "serch");
    QTest::mouseClick(serchButton, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(serch));
    for (Input_Serch *old : before)
        QVERIFY(!old->isVisible());

    // Text and mode are changed here to leave a trace; finding both after reopening proves that
    // the window kept its state.
    auto *entry = serch->findChild<QLineEdit *>();
    QTest::keyClicks(entry, "27");
    QTest::mouseClick(buttonIn<QRadioButton>(serch, "Data to Times"), Qt::LeftButton);
    QCOMPARE(out.take(), QByteArray("data to times=1\n"));
    // Closing must only hide the window, since the same pointer is used again below.
    serch->close();
    QVERIFY(!serch->isVisible());

    QTest::mouseClick(serchButton, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(serch));
    // Still one more than at the start: pressing the button reuses the window and makes no new
    // one.
    QCOMPARE(lookupWindows().size(), before.size() + 1);
    QVERIFY(buttonIn<QRadioButton>(serch, "Data to Times")->isChecked());
    QCOMPARE(serch->findChild<QLabel *>()->text(), QStringLiteral("Data"));
    QCOMPARE(entry->text(), QStringLiteral("27"));
    QCOMPARE(entry->maxLength(), 3);

    // A second press on the open window shows the same one again.
    QTest::mouseClick(serchButton, Qt::LeftButton);
    QCOMPARE(lookupWindows().size(), before.size() + 1);
    QVERIFY(serch->isVisible());

    // The lookup window outlives the dialog.
    QPointer<Input_Serch> kept(serch);
    dialog.reset();
    // Runs any deletion the dialog may have postponed with deleteLater(); without this the check
    // of the pointer could pass too early. The surviving window is deleted by cleanup().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(kept);
    QVERIFY(kept->isVisible());
}

void TestSetupConfig::captionsTranslatedInOwnContext()
{
    MarkingTranslator translator;
    // Installed before the dialog is built, so that lookups made during construction are recorded.
    // The dialog is declared later and so destroyed first, and the translator's destructor then
    // uninstalls it.
    QCoreApplication::installTranslator(&translator);
    Setup_config dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    const auto mark = &MarkingTranslator::marked;
    auto *expect = dialog.findChild<QGroupBox *>(QStringLiteral("expect"));
    QVERIFY(buttonIn<QRadioButton>(expect, mark("Random mode")));
    QVERIFY(buttonIn<QRadioButton>(expect, mark("self mode")));
    for (const QString &title : KeypadTitles) {
        QGroupBox *pad = keypad(&dialog, mark(title));
        QVERIFY2(pad, qPrintable(title));
        // Key captions are searched for unmarked: they are expected to appear as written, even on
        // a keypad with a translated title.
        for (const QString &caption : KeyCaptions)
            QVERIFY2(buttonIn<QRadioButton>(pad, caption), qPrintable(title + ' ' + caption));
    }
    QVERIFY(buttonIn<QPushButton>(&dialog, "ok"));
    QVERIFY(buttonIn<QPushButton>(&dialog, mark("serch")));
    QPushButton *version = buttonIn<QPushButton>(&dialog, mark("Version"));
    QVERIFY(version);

    const QStringList translated = {"Random mode", "self mode", "Max_3", "Max_2",
                                    "Max_1",       "Version",   "serch"};
    // Exactly one lookup each, in the context "Setup_config". A second lookup, or one from another
    // context, would make the lists differ.
    for (const QString &source : translated)
        QCOMPARE(translator.contextsOf(source), QStringList({"Setup_config"}));
    // No lookup in any context is allowed for these captions.
    for (const QString &source : KeyCaptions + QStringList({"ok"}))
        QVERIFY2(translator.contextsOf(source).isEmpty(), qPrintable(source));

    // Forgets the lookups made while building the dialog, which would otherwise fail the last
    // check.
    translator.lookups.clear();
    const QList<ShownBox> shown =
        dismissMessageBoxes([&] { QTest::mouseClick(version, Qt::LeftButton); });
    QCOMPARE(shown.size(), 1);
    // The box keeps its plain title and text although the button that opens it has a translated
    // caption.
    QCOMPARE(shown[0].title, QStringLiteral("Version"));
    QCOMPARE(shown[0].text, versionText());
    // Other contexts are allowed, as Qt may translate texts of its own for the box.
    for (const MarkingTranslator::Lookup &l : translator.lookups)
        QVERIFY2(l.context != QLatin1String("Setup_config"), qPrintable(l.source));
}

int main(int argc, char **argv)
{
    return runTests<TestSetupConfig>(argc, argv);
}

#include "tst_setupconfig.moc"
