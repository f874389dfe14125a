/*
 * Drives the lookup window Input_Serch through clicks, keys, pasted and composed text, and checks
 * its widgets, its standard output and the message boxes it raises. Most tests follow one path:
 * start the capture, build and show the window, gather its widgets in a LookupUi, choose a mode,
 * fill the entry, then have pressOk return an Answer. That answer is compared with texts from the
 * small message builders. The mode has to be chosen before the entry is filled, because it sets
 * the length limit of the field. Expected draws and results come from the past_data table, so a
 * changed result there also changes rows here.
 */
#include "serch.h"
#include "testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSet>
#include <QStyle>
#include <QTest>
#include <QTranslator>

namespace {

// The window's widgets, found the way a user meets them: through the widget tree.
struct LookupUi
{
    // Holds borrowed pointers only. The widgets belong to the window, so a LookupUi must not be
    // used after its Input_Serch is gone.
    explicit LookupUi(Input_Serch &window);

    QLineEdit *edit;
    QLabel *label;
    QGroupBox *group;
    QPushButton *ok;
    // Both stay null when no caption matches, since the constructor assigns them only on a hit.
    QRadioButton *dataToTimes = nullptr;
    QRadioButton *timesToData = nullptr;
};

LookupUi::LookupUi(Input_Serch &window)
    : edit(window.findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly)),
      label(window.findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly)),
      group(window.findChild<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly)),
      ok(window.findChild<QPushButton *>(QString(), Qt::FindDirectChildrenOnly))
{
    // The radios sit inside the group box, so this search has to go deeper than the direct
    // children. Matching with contains instead of equality still finds them when MarkingTranslator
    // has put a context mark before the caption.
    for (QRadioButton *radio : window.findChildren<QRadioButton *>()) {
        if (radio->text().contains(QLatin1String("Data to Times")))
            dataToTimes = radio;
        else if (radio->text().contains(QLatin1String("Times to Data")))
            timesToData = radio;
    }
}

bool shown(Input_Serch &window)
{
    window.show();
    // Gives false when the window is not exposed in time, so callers wrap it in QVERIFY and stop
    // before sending clicks to a window that is not on screen.
    return QTest::qWaitForWindowExposed(&window);
}

// Clicks on the round indicator, which is inside the clickable area in every style.
void clickRadio(QRadioButton *radio)
{
    // For an indicator 16 pixels wide in a radio 30 pixels high, the click lands at (8, 15).
    // Without an explicit position QTest::mouseClick aims at the middle of the widget, which can
    // lie beyond the end of the caption.
    const int indicator =
        radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(indicator / 2, radio->height() / 2));
}

// Notes each message box as it appears: who it belongs to, whether it blocks, and what
// the entry field of its window held at that moment.
class BoxWatch : public QObject
{
public:
    // A filter on the application object sees events bound for any widget, so a box is noticed
    // without a pointer to it. Qt drops the filter when this object is destroyed, so its lifetime
    // sets the span that is recorded.
    BoxWatch() { qApp->installEventFilter(this); }

    // The three lists grow together: the same index in each describes the same box.
    QList<QWidget *> parents;
    QList<bool> modal;
    QStringList fieldWhileShown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        // The facts are taken at the Show event because the box may already be destroyed when the
        // click returns, and the field may have been cleared by then.
        if (box && event->type() == QEvent::Show) {
            parents << box->parentWidget();
            modal << box->isModal();
            auto *edit = box->parentWidget() ? box->parentWidget()->findChild<QLineEdit *>(
                                                   QString(), Qt::FindDirectChildrenOnly)
                                             : nullptr;
            // A box without a parent, or whose parent has no entry field, still adds an empty
            // string, which keeps the three lists in step.
            fieldWhileShown << (edit ? edit->text() : QString());
        }
        // Returning true would swallow the event, and this filter sits in front of the whole
        // application.
        return false;
    }
};

// Joins two views of one press of Ok: boxes is what dismissMessageBoxes reports, while the last
// three lists are what BoxWatch saw as each box appeared.
struct Answer
{
    QList<ShownBox> boxes;
    QByteArray output;
    QList<QWidget *> parents;
    QList<bool> modal;
    QStringList fieldWhileShown;
};

// Presses Ok with the mouse and closes whatever box comes up the way a user would.
Answer pressOk(const LookupUi &ui, StdoutCapture &out)
{
    // Throws away lines printed earlier, such as "data to times=1" from choosing the mode, so that
    // output holds only what this press prints.
    out.take();
    // Must exist before the click, or the Show event would pass unseen.
    BoxWatch watch;
    Answer answer;
    answer.boxes = dismissMessageBoxes([&ui] { QTest::mouseClick(ui.ok, Qt::LeftButton); });
    answer.output = out.take();
    answer.parents = watch.parents;
    answer.modal = watch.modal;
    answer.fieldWhileShown = watch.fieldWhileShown;
    return answer;
}

// One modal information box on `window` with a single OK button, which Return presses;
// none is named for Escape.
void verifyOneBox(const Answer &answer, QWidget *window, const QString &title, const QString &text)
{
    // A failed QCOMPARE returns from this function, so constFirst below is not reached with an
    // empty list.
    QCOMPARE(answer.boxes.size(), 1);
    const ShownBox &box = answer.boxes.constFirst();
    QCOMPARE(box.title, title);
    QCOMPARE(box.text, text);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(box.defaultButton, QStringLiteral("OK"));
    QCOMPARE(box.escapeButton, QString());
    // Comparing whole lists also requires that BoxWatch saw exactly one box, a second count beside
    // the one from dismissMessageBoxes.
    QCOMPARE(answer.parents, QList<QWidget *>{window});
    QCOMPARE(answer.modal, QList<bool>{true});
}

// Data rows store these as int(Typed) and so on, and hostileEntries casts them back with
// Entry(how). The enum therefore needs no metatype declaration, which a column of its own type
// would.
enum Entry { Typed, Pasted, Inserted, Composed };

// Puts text into the field the way the row says a user did.
void enter(QLineEdit *edit, Entry how, const QString &text)
{
    switch (how) {
    case Typed:
        QTest::keyClicks(edit, text);
        break;
    case Pasted:
        // Replaces whatever the clipboard held. The paste itself goes through the field's key
        // handling, so the length limit applies: 12345 leaves 1234 when four characters are
        // allowed.
        QGuiApplication::clipboard()->setText(text);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        break;
    case Inserted:
        // Skips keyboard and clipboard, yet QLineEdit::insert obeys the length limit too: 09999
        // becomes 0999.
        edit->insert(text);
        break;
    case Composed: {
        // A commit string without preedit text is how an input method hands over finished text.
        // The full-width digits need this route, since keyClicks narrows each character to
        // Latin-1. sendEvent delivers at once, so the field can be read on return.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
        break;
    }
    }
}

QString noMatch()
{
    // The builders from here to drawResult must agree with the window's texts character for
    // character, spelling and uneven spacing included. Tidying one of them makes the exact
    // comparison of box texts fail.
    return QStringLiteral("There aren't No Namber");
}

QString oneMatch(int result, int draw)
{
    // For result 4 at draw 252 this gives "Data:4", "There  is 1 time " and "No:252", each
    // followed by a blank line.
    return QStringLiteral("Data:%1\n\nThere  is 1 time \n\nNo:%2\n\n").arg(result).arg(draw);
}

QString twoMatches(int result, int first, int second)
{
    return QStringLiteral("Data:%1\n\nThere  are 2 times\n\n No:%2\n\nNo:%3\n\n")
        .arg(result)
        .arg(first)
        .arg(second);
}

QString threeMatches(int result, int first, int second, int third)
{
    // The last of the forms that name draws. From four matches on, manyMatches applies.
    return QStringLiteral("Data:%1\n\nThere  are      3times\n\nNo:%2\n\nNo:%3\n\nNo:%4\n\n")
        .arg(result)
        .arg(first)
        .arg(second)
        .arg(third);
}

QString manyMatches(int result, int count)
{
    // Carries the count but no draw numbers, so 33, which came up four times, yields only
    // "Data:33" and "There  are 4 times".
    return QStringLiteral("Data:%1\n\nThere  are %2 times").arg(result).arg(count);
}

QString drawResult(int draw, int result)
{
    // Takes the draw first, while the match builders above take the result first. Both are plain
    // ints, so swapped arguments would still compile: draw 1 with result 191 must read
    // "past_date[1]=191".
    return QStringLiteral("past_date[%1]=%2").arg(draw).arg(result);
}

// Marks every text it is asked for with the context it was asked in.
class MarkingTranslator : public QTranslator
{
public:
    // The base class reports empty when no translation file is loaded, and installTranslator then
    // returns false, which would fail the QVERIFY around it.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // "No" asked for in the window's context becomes "[Input_Serch]No". A text that skips
        // translation keeps no mark, and one asked for in another context shows that context
        // instead, so both cases can be told apart.
        return QLatin1Char('[') + QLatin1String(context) + QLatin1Char(']') +
               QString::fromUtf8(sourceText);
    }
};

QString marked(const char *text)
{
    return QStringLiteral("[Input_Serch]") + QLatin1String(text);
}

} // namespace

// Each test builds its own window and capture, so nothing is carried from one to the next. Qt Test
// runs a slot ending in _data first, then its namesake once for every row that slot added.
class TestSerch : public QObject
{
    Q_OBJECT

private slots:
    void windowAsBuilt();
    void modeSwitching();
    void timesToData_data();
    void timesToData();
    void dataToTimes_data();
    void dataToTimes();
    void returnInEntryDoesNothing();
    void windowCaptionsTranslated();
    void boxCaptionsTranslated_data();
    void boxCaptionsTranslated();
    void windowsAreIndependent();
    void hostileEntries_data();
    void hostileEntries();
    void randomEntries_data();
    void randomEntries();
};

void TestSerch::windowAsBuilt()
{
    // Started before the window is built, so the next check also covers anything the constructor
    // prints: it must print nothing.
    StdoutCapture out;
    Input_Serch w;
    QCOMPARE(out.take(), QByteArray());
    QVERIFY(w.isWindow());
    QVERIFY(!w.parentWidget());
    QVERIFY(w.isHidden());
    QVERIFY(w.windowTitle().isEmpty());
    // Read while the window is still hidden, because a window manager may move or resize it once
    // it is shown.
    QCOMPARE(w.geometry(), QRect(60, 80, 320, 160));

    // Children in construction order: entry, label, mode group, Ok.
    const QList<QWidget *> children = w.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    QCOMPARE(children.size(), 4);
    auto *edit = qobject_cast<QLineEdit *>(children[0]);
    auto *label = qobject_cast<QLabel *>(children[1]);
    auto *group = qobject_cast<QGroupBox *>(children[2]);
    auto *ok = qobject_cast<QPushButton *>(children[3]);
    // The casts give null for a child of another type, so this stops the test before the pointers
    // are used and also pins the order of the children.
    QVERIFY(edit && label && group && ok);

    QCOMPARE(edit->geometry(), QRect(100, 12, 60, 30));
    QCOMPARE(edit->maxLength(), 4);
    // With no validator, letters and signs do reach the field. The refusal rows in the data tables
    // depend on that.
    QVERIFY(!edit->validator());
    QVERIFY(edit->text().isEmpty());
    QCOMPARE(label->geometry(), QRect(50, 12, 40, 30));
    QCOMPARE(label->text(), QStringLiteral("No"));
    QCOMPARE(group->geometry(), QRect(25, 45, 200, 90));
    QCOMPARE(group->title(), QStringLiteral("mode"));
    QCOMPARE(ok->geometry(), QRect(175, 12, 40, 30));
    QCOMPARE(ok->text(), QStringLiteral("Ok"));

    const QList<QRadioButton *> radios =
        group->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(radios.size(), 2);
    // The same count over the whole window shows that no radio lies outside the group box.
    QCOMPARE(w.findChildren<QRadioButton *>().size(), 2);
    QCOMPARE(radios[0]->text(), QStringLiteral("Data to Times"));
    QCOMPARE(radios[0]->geometry(), QRect(30, 15, 160, 30));
    QVERIFY(!radios[0]->isChecked());
    QCOMPARE(radios[1]->text(), QStringLiteral("Times to Data"));
    QCOMPARE(radios[1]->geometry(), QRect(30, 50, 160, 30));
    // The window starts in "Times to Data" mode, which fits the label "No" and the limit of four
    // checked above.
    QVERIFY(radios[1]->isChecked());
}

void TestSerch::modeSwitching()
{
    StdoutCapture out;
    Input_Serch w;
    QVERIFY(shown(w));
    LookupUi ui(w);
    // The fifth key is dropped by the limit of four.
    QTest::keyClicks(ui.edit, QStringLiteral("12345"));
    QCOMPARE(ui.edit->text(), QStringLiteral("1234"));

    clickRadio(ui.dataToTimes);
    QVERIFY(ui.dataToTimes->isChecked());
    QVERIFY(!ui.timesToData->isChecked());
    QCOMPARE(out.take(), QByteArray("data to times=1\n"));
    QCOMPARE(ui.label->text(), QStringLiteral("Data"));
    // Lowering the limit shortens text that is already there, so 1234 turns into 123 at the moment
    // of switching, without further typing.
    QCOMPARE(ui.edit->maxLength(), 3);
    QCOMPARE(ui.edit->text(), QStringLiteral("123"));
    QTest::keyClicks(ui.edit, QStringLiteral("9"));
    QCOMPARE(ui.edit->text(), QStringLiteral("123"));

    // The selected mode cannot be deselected; clicking it again only repeats its line.
    clickRadio(ui.dataToTimes);
    QVERIFY(ui.dataToTimes->isChecked());
    QCOMPARE(out.take(), QByteArray("data to times=1\n"));
    QCOMPARE(ui.edit->maxLength(), 3);

    clickRadio(ui.timesToData);
    QVERIFY(ui.timesToData->isChecked());
    QVERIFY(!ui.dataToTimes->isChecked());
    QCOMPARE(out.take(), QByteArray("times to data=2\n"));
    QCOMPARE(ui.label->text(), QStringLiteral("No"));
    QCOMPARE(ui.edit->maxLength(), 4);
    QCOMPARE(ui.edit->text(), QStringLiteral("123")); // neither cleared nor given back
    // One place is free after the limit went back to four, so the 4 is taken and the 5 is dropped.
    QTest::keyClicks(ui.edit, QStringLiteral("45"));
    QCOMPARE(ui.edit->text(), QStringLiteral("1234"));

    clickRadio(ui.timesToData);
    QCOMPARE(out.take(), QByteArray("times to data=2\n"));
    QCOMPARE(ui.edit->text(), QStringLiteral("1234"));
}

void TestSerch::timesToData_data()
{
    // typed and field differ only where the limit cuts: 99999 leaves 9999. after is empty for a
    // found draw and equal to field for a refusal, so a refused entry stays in place to be
    // corrected.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field"); // what the field holds when Ok is pressed
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after"); // what it holds once the box is closed

    const QString info = QStringLiteral("information");
    const QString error = QStringLiteral("Error");
    const QString noData = QStringLiteral("No Data");

    QTest::newRow("first draw") << "1"
                                << "1" << info << drawResult(1, 191) << "";
    QTest::newRow("last draw") << "1000"
                               << "1000" << info << drawResult(1000, 165) << "";
    QTest::newRow("four-digit result") << "197"
                                       << "197" << info << drawResult(197, 7287) << "";
    QTest::newRow("zero result") << "346"
                                 << "346" << info << drawResult(346, 0) << "";
    // Leading zeros do not make the number octal: 0042 is draw 42, not 34.
    QTest::newRow("leading zeros") << "0042"
                                   << "0042" << info << drawResult(42, 228) << "";
    // This row and the next sit just outside the valid draws 1 to 1000, one on each side.
    QTest::newRow("draw 0") << "0"
                            << "0" << error << noData << "0";
    QTest::newRow("draw 1001") << "1001"
                               << "1001" << error << noData << "1001";
    QTest::newRow("negative") << "-5"
                              << "-5" << error << noData << "-5";
    QTest::newRow("empty") << ""
                           << "" << error << noData << "";
    QTest::newRow("not a number") << "abc"
                                  << "abc" << error << noData << "abc";
    QTest::newRow("typed past the limit") << "99999"
                                          << "9999" << error << noData << "9999";
}

void TestSerch::timesToData()
{
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, after);

    StdoutCapture out;
    Input_Serch w;
    QVERIFY(shown(w));
    LookupUi ui(w);
    QTest::keyClicks(ui.edit, typed);
    // Checked before Ok is pressed, so a mismatch in what the field accepted is not mistaken for a
    // wrong lookup.
    QCOMPARE(ui.edit->text(), field);

    const Answer answer = pressOk(ui, out);
    verifyOneBox(answer, &w, title, text);
    // A failure inside verifyOneBox leaves only that helper. Without this test the function would
    // go on and report follow-up failures.
    if (QTest::currentTestFailed())
        return;
    // The whole output is compared, so a press must print this one line and nothing else.
    QCOMPARE(answer.output, QByteArray("Check_mode()=2\n"));
    QCOMPARE(answer.fieldWhileShown, QStringList{field}); // cleared only once the box is gone
    QCOMPARE(ui.edit->text(), after);
    QVERIFY(ui.timesToData->isChecked());
}

void TestSerch::dataToTimes_data()
{
    // There is no column for the field after the box: in this mode it keeps its text on success
    // and refusal alike.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    const QString info = QStringLiteral("information");
    const QString error = QStringLiteral("Error");
    const QString noData = QStringLiteral("No Data");

    QTest::newRow("one match") << "4"
                               << "4" << info << oneMatch(4, 252);
    QTest::newRow("two matches") << "1"
                                 << "1" << info << twoMatches(1, 302, 416);
    QTest::newRow("three matches") << "19"
                                   << "19" << info << threeMatches(19, 15, 553, 945);
    QTest::newRow("four matches") << "33"
                                  << "33" << info << manyMatches(33, 4);
    QTest::newRow("five matches") << "42"
                                  << "42" << info << manyMatches(42, 5);
    QTest::newRow("no match") << "2"
                              << "2" << info << noMatch();
    QTest::newRow("leading zeros") << "004"
                                   << "004" << info << oneMatch(4, 252);
    // Here 0 is a number to look for, not a draw, so it is answered with the two draws that hold
    // it, while draw 0 is refused in the other mode.
    QTest::newRow("zero") << "0"
                          << "0" << info << twoMatches(0, 346, 976);
    QTest::newRow("zero, two digits") << "00"
                                      << "00" << info << twoMatches(0, 346, 976);
    QTest::newRow("zero, three digits") << "000"
                                        << "000" << info << twoMatches(0, 346, 976);
    // The limit of three turns 1000 into 100, which was never drawn. The answer is therefore "no
    // match" and not the refusal that an out-of-range number gets.
    QTest::newRow("1000 typed") << "1000"
                                << "100" << info << noMatch();
    // The cut leaves 728, found at draw 55. The result 7287 of draw 197 cannot be asked for by
    // typing in this mode.
    QTest::newRow("four-digit result typed") << "7287"
                                             << "728" << info << oneMatch(728, 55);
    QTest::newRow("negative") << "-5"
                              << "-5" << error << noData;
    QTest::newRow("empty") << ""
                           << "" << error << noData;
    QTest::newRow("not a number") << "abc"
                                  << "abc" << error << noData;
}

void TestSerch::dataToTimes()
{
    QFETCH(QString, typed);
    QFETCH(QString, field);
    QFETCH(QString, title);
    QFETCH(QString, text);

    StdoutCapture out;
    Input_Serch w;
    QVERIFY(shown(w));
    LookupUi ui(w);
    // Done before typing, so the limit of three already applies to the keys. The line this click
    // prints is discarded at the start of pressOk.
    clickRadio(ui.dataToTimes);
    QTest::keyClicks(ui.edit, typed);
    QCOMPARE(ui.edit->text(), field);

    const Answer answer = pressOk(ui, out);
    verifyOneBox(answer, &w, title, text);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(answer.output, QByteArray("Check_mode()=1\n"));
    QCOMPARE(ui.edit->text(), field);
    QVERIFY(ui.dataToTimes->isChecked());
}

void TestSerch::returnInEntryDoesNothing()
{
    StdoutCapture out;
    Input_Serch w;
    QVERIFY(shown(w));
    LookupUi ui(w);
    // 1 is valid in both modes, as a draw and as a result that came up twice, so a lookup set off
    // by Return would have something to answer.
    QTest::keyClicks(ui.edit, QStringLiteral("1"));

    // By number first: a lookup by draw clears the field.
    for (QRadioButton *mode : {ui.dataToTimes, ui.timesToData}) {
        clickRadio(mode);
        // Keys go where the user's keys would: to the focused field of the active window.
        w.activateWindow();
        // Activation is up to the window system and arrives later, so the focus check below would
        // be unreliable without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ui.edit->setFocus();
        QCOMPARE(QApplication::focusWidget(), ui.edit);
        // Drops the line printed by the mode click, so the empty output expected below speaks for
        // the two keys alone.
        out.take();
        const QList<ShownBox> boxes = dismissMessageBoxes([&ui] {
            QTest::keyClick(ui.edit, Qt::Key_Return);
            // Qt reports the keypad's Enter as a different key from Return, so each is sent.
            QTest::keyClick(ui.edit, Qt::Key_Enter, Qt::KeypadModifier);
        });
        QCOMPARE(boxes.size(), 0);
        QCOMPARE(out.take(), QByteArray());
        QCOMPARE(ui.edit->text(), QStringLiteral("1"));

        // The same entry does answer through Ok.
        QCOMPARE(pressOk(ui, out).boxes.size(), 1);
    }
}

void TestSerch::windowCaptionsTranslated()
{
    // Declared before the window, so it outlives it. Its destructor takes it out of the
    // application, which leaves later tests untranslated.
    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    StdoutCapture out;
    Input_Serch w;
    QVERIFY(shown(w));
    LookupUi ui(w);
    // Both must have been found by their marked captions, as the lines below dereference them.
    QVERIFY(ui.dataToTimes && ui.timesToData);

    QCOMPARE(ui.label->text(), marked("No"));
    QCOMPARE(ui.group->title(), marked("mode"));
    QCOMPARE(ui.dataToTimes->text(), marked("Data to Times"));
    QCOMPARE(ui.timesToData->text(), marked("Times to Data"));
    // Expected without a mark, unlike its neighbours: this caption is not translated.
    QCOMPARE(ui.ok->text(), QStringLiteral("Ok"));

    clickRadio(ui.dataToTimes);
    // Each switch sets the label again, so its new text has to go through translation as well, not
    // just the one set at construction.
    QCOMPARE(ui.label->text(), marked("Data"));
    clickRadio(ui.timesToData);
    QCOMPARE(ui.label->text(), marked("No"));
    QCOMPARE(out.take(), QByteArray("data to times=1\ntimes to data=2\n")); // never translated
}

void TestSerch::boxCaptionsTranslated_data()
{
    QTest::addColumn<bool>("byNumber"); // "Data to Times" mode
    QTest::addColumn<bool>("widened");  // field limit raised to reach four-digit numbers
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    // Used without marked() in the rows below: this title is expected untranslated, as are the
    // texts that report a result.
    const QString info = QStringLiteral("information");

    QTest::newRow("draw: found") << false << false << "1" << info << drawResult(1, 191);
    QTest::newRow("draw: out of range")
        << false << false << "0" << marked("Error") << marked("No Data");
    QTest::newRow("number: empty") << true << false << "" << marked("Error") << marked("No Data");
    QTest::newRow("number: not a number")
        << true << false << "x" << marked("Error") << marked("No Data");
    QTest::newRow("number: 1001") << true << true << "1001" << marked("Error") << marked("No Data");
    // For 1000 and for negative numbers the title is expected unmarked, while 1001 and unreadable
    // entries get a marked one. The text is marked in all of these refusals. Without a translator
    // the titles look alike, so only these rows tell the two kinds of refusal apart.
    QTest::newRow("number: 1000") << true << true << "1000"
                                  << "Error" << marked("No Data");
    QTest::newRow("number: negative") << true << false << "-5"
                                      << "Error" << marked("No Data");
    QTest::newRow("number: no match")
        << true << false << "2" << info << marked("There aren't No Namber");
    QTest::newRow("number: found") << true << false << "4" << info << oneMatch(4, 252);
    QTest::newRow("number: zero") << true << false << "0" << info << twoMatches(0, 346, 976);
}

void TestSerch::boxCaptionsTranslated()
{
    QFETCH(bool, byNumber);
    QFETCH(bool, widened);
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(QString, text);

    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // A caption that went through translation in the window's context would carry the mark.
    QCOMPARE(QCoreApplication::translate("Input_Serch", "Error"), marked("Error"));

    StdoutCapture out;
    Input_Serch w;
    QVERIFY(shown(w));
    LookupUi ui(w);
    if (byNumber)
        clickRadio(ui.dataToTimes);
    // Has to come after the mode click, which sets the limit back to three. Otherwise 1000 and
    // 1001 would both shrink to 100.
    if (widened) // a user cannot type four digits in this mode
        ui.edit->setMaxLength(4);
    QTest::keyClicks(ui.edit, typed);
    // Makes sure the limit cut nothing, since a shortened number would test another case than the
    // row names.
    QCOMPARE(ui.edit->text(), typed);

    const Answer answer = pressOk(ui, out);
    QCOMPARE(answer.boxes.size(), 1);
    QCOMPARE(answer.boxes.constFirst().title, title);
    QCOMPARE(answer.boxes.constFirst().text, text);
}

void TestSerch::windowsAreIndependent()
{
    // One capture serves both windows, so output is taken after each step to know which window
    // printed it.
    StdoutCapture out;
    Input_Serch first;
    Input_Serch second;
    QVERIFY(shown(first));
    QVERIFY(shown(second));
    LookupUi a(first);
    LookupUi b(second);

    clickRadio(a.dataToTimes);
    QCOMPARE(out.take(), QByteArray("data to times=1\n"));
    QTest::keyClicks(a.edit, QStringLiteral("19"));
    QTest::keyClicks(b.edit, QStringLiteral("1000"));
    // Only the first window was switched. The second must keep its mode, label and limit, and with
    // four digits in its field a limit lowered by mistake would show up as 100.
    QVERIFY(b.timesToData->isChecked());
    QCOMPARE(b.label->text(), QStringLiteral("No"));
    QCOMPARE(b.edit->maxLength(), 4);
    QCOMPARE(b.edit->text(), QStringLiteral("1000"));

    // The second window answers although the first was switched last. If the mode were shared
    // between them, the line printed here would be Check_mode()=1.
    const Answer fromSecond = pressOk(b, out);
    verifyOneBox(fromSecond, &second, QStringLiteral("information"), drawResult(1000, 165));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(fromSecond.output, QByteArray("Check_mode()=2\n"));
    QVERIFY(b.edit->text().isEmpty());
    QCOMPARE(a.edit->text(), QStringLiteral("19"));

    const Answer fromFirst = pressOk(a, out);
    verifyOneBox(fromFirst, &first, QStringLiteral("information"), threeMatches(19, 15, 553, 945));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(fromFirst.output, QByteArray("Check_mode()=1\n"));
    // By now the second window has cleared its own field, and the first still holds its entry
    // because a lookup by number clears nothing.
    QCOMPARE(a.edit->text(), QStringLiteral("19"));
    QVERIFY(b.timesToData->isChecked());
    QVERIFY(a.dataToTimes->isChecked());
}

void TestSerch::hostileEntries_data()
{
    QTest::addColumn<bool>("byNumber");
    // Holds an Entry value as int.
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    const QString info = QStringLiteral("information");
    const QString error = QStringLiteral("Error");
    const QString noData = QStringLiteral("No Data");
    const QString fullWidth = QString::fromUtf8("１２");

    // By draw.
    QTest::newRow("draw: spaces") << false << int(Typed) << "   "
                                  << "   " << error << noData;
    // A leading blank or plus sign does not spoil the number: " 5" and "+5" both ask for draw 5.
    QTest::newRow("draw: blank before") << false << int(Typed) << " 5"
                                        << " 5" << info << drawResult(5, 592);
    QTest::newRow("draw: plus sign") << false << int(Typed) << "+5"
                                     << "+5" << info << drawResult(5, 592);
    // Reads as 0, which is not a draw. The same text in the other mode is answered with draws 346
    // and 976.
    QTest::newRow("draw: minus zero") << false << int(Typed) << "-0"
                                      << "-0" << error << noData;
    QTest::newRow("draw: lone sign") << false << int(Typed) << "-"
                                     << "-" << error << noData;
    // Must not be read as 1000, which would be a valid draw. The hex row below likewise must not
    // become 16.
    QTest::newRow("draw: exponent") << false << int(Typed) << "1e3"
                                    << "1e3" << error << noData;
    QTest::newRow("draw: hex") << false << int(Typed) << "0x10"
                               << "0x10" << error << noData;
    QTest::newRow("draw: full-width digits")
        << false << int(Composed) << fullWidth << fullWidth << error << noData;
    QTest::newRow("draw: pasted at the limit") << false << int(Pasted) << "1000"
                                               << "1000" << info << drawResult(1000, 165);
    // The first four characters stay, and 1234 is above the last draw, so the entry is refused
    // because of the cut.
    QTest::newRow("draw: pasted past the limit") << false << int(Pasted) << "12345"
                                                 << "1234" << error << noData;
    QTest::newRow("draw: inserted at the limit") << false << int(Inserted) << "0042"
                                                 << "0042" << info << drawResult(42, 228);
    // Here the cut changes a refusal into an answer: 0999 is draw 999.
    QTest::newRow("draw: inserted past the limit") << false << int(Inserted) << "09999"
                                                   << "0999" << info << drawResult(999, 189);

    // By number.
    QTest::newRow("number: spaces") << true << int(Typed) << "   "
                                    << "   " << error << noData;
    QTest::newRow("number: plus sign") << true << int(Typed) << "+5"
                                       << "+5" << info << oneMatch(5, 904);
    QTest::newRow("number: minus zero") << true << int(Typed) << "-0"
                                        << "-0" << info << twoMatches(0, 346, 976);
    QTest::newRow("number: plus zero") << true << int(Typed) << "+0"
                                       << "+0" << info << twoMatches(0, 346, 976);
    QTest::newRow("number: lone sign") << true << int(Typed) << "+"
                                       << "+" << error << noData;
    QTest::newRow("number: exponent") << true << int(Typed) << "1e3"
                                      << "1e3" << error << noData;
    // Only 0x1 fits into three characters, and it is refused just as the full text is by draw.
    QTest::newRow("number: hex") << true << int(Typed) << "0x10"
                                 << "0x1" << error << noData;
    QTest::newRow("number: full-width digits")
        << true << int(Composed) << fullWidth << fullWidth << error << noData;
    QTest::newRow("number: pasted at the limit") << true << int(Pasted) << "728"
                                                 << "728" << info << oneMatch(728, 55);
    QTest::newRow("number: pasted past the limit") << true << int(Pasted) << "7287"
                                                   << "728" << info << oneMatch(728, 55);
    // Fills the limit exactly, so the sign survives and the whole negative number reaches the
    // check.
    QTest::newRow("number: pasted negative") << true << int(Pasted) << "-99"
                                             << "-99" << error << noData;
    QTest::newRow("number: inserted at the limit")
        << true << int(Inserted) << "019"
        << "019" << info << threeMatches(19, 15, 553, 945);
    QTest::newRow("number: inserted past the limit") << true << int(Inserted) << "0042"
                                                     << "004" << info << oneMatch(4, 252);
}

void TestSerch::hostileEntries()
{
    QFETCH(bool, byNumber);
    QFETCH(int, how);
    QFETCH(QString, input);
    QFETCH(QString, field);
    QFETCH(QString, title);
    QFETCH(QString, text);

    StdoutCapture out;
    Input_Serch w;
    QVERIFY(shown(w));
    LookupUi ui(w);
    if (byNumber)
        clickRadio(ui.dataToTimes);
    // The field is filled after the mode is chosen, so the limit of that mode cuts the input
    // whichever way it arrives.
    enter(ui.edit, Entry(how), input);
    QCOMPARE(ui.edit->text(), field);

    const Answer answer = pressOk(ui, out);
    verifyOneBox(answer, &w, title, text);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(answer.output,
             byNumber ? QByteArray("Check_mode()=1\n") : QByteArray("Check_mode()=2\n"));
    // The title alone does not decide this: a lookup by number also answers with "information",
    // even when nothing matches, and keeps its text.
    const bool cleared = !byNumber && title == QLatin1String("information");
    QCOMPARE(ui.edit->text(), cleared ? QString() : field);
}

void TestSerch::randomEntries_data()
{
    QTest::addColumn<bool>("byNumber");
    QTest::newRow("by draw") << false;
    QTest::newRow("by number") << true;
}

void TestSerch::randomEntries()
{
    QFETCH(bool, byNumber);

    // Mostly digits, to reach the lookups, and enough of anything else to stress the parse;
    // the same texts in both modes.
    const QString digits = QStringLiteral("0123456789");
    const QString signs = QStringLiteral("+- ");
    // at() returns single UTF-16 units, and the emoji takes two, so a text can also contain half
    // of a surrogate pair.
    const QString unusual = QString::fromUtf8("é数１٣−\u00a0\t😀");
    // A fixed seed yields the same texts in each run and for both rows, so a failure can be
    // repeated.
    QRandomGenerator random(20240611);
    QSet<QString> texts;
    // The set drops duplicates, so the loop runs until there are 1000 different texts, however
    // many draws that takes.
    while (texts.size() < 1000) {
        QString text;
        // Gives 0 to 6 characters, so empty texts and texts longer than either limit both occur.
        const int length = random.bounded(7);
        for (int i = 0; i < length; ++i) {
            // Of 20 equally likely values, 13 lead to a digit, 2 to a sign or blank, 4 to a
            // printable ASCII character from 0x20 to 0x7e and 1 to an unusual one.
            const int pick = random.bounded(20);
            if (pick < 13)
                text += digits.at(random.bounded(int(digits.size())));
            else if (pick < 15)
                text += signs.at(random.bounded(int(signs.size())));
            else if (pick < 19)
                text += QChar(random.bounded(0x20, 0x7f));
            else
                text += unusual.at(random.bounded(int(unusual.size())));
        }
        texts.insert(text);
    }
    QStringList ordered = texts.values();
    // QSet has no stable order, since its hash seed can differ between runs. Sorting makes the
    // entries go through the window in the same sequence each time.
    ordered.sort();

    StdoutCapture out;
    // One window handles all the texts in turn, so anything left over from an earlier lookup would
    // show in a later one.
    Input_Serch w;
    QVERIFY(shown(w));
    LookupUi ui(w);
    if (byNumber)
        clickRadio(ui.dataToTimes);
    const QByteArray line = byNumber ? "Check_mode()=1\n" : "Check_mode()=2\n";

    int answered = 0;
    int refused = 0;
    for (const QString &text : std::as_const(ordered)) {
        // Insert replaces the selection. Without it, text kept from the entry before would use up
        // the limit and block the new one.
        ui.edit->selectAll();
        ui.edit->insert(text);
        // Read back instead of worked out, because the limit may have shortened the text.
        const QString field = ui.edit->text();
        // Percent encoding keeps tabs, blanks and unusual characters recognisable in a failure
        // message. The loop has no data rows, so this is what names the failing entry.
        const QByteArray what = "entry \"" + text.toUtf8().toPercentEncoding() + '"';

        const Answer answer = pressOk(ui, out);
        // Must precede constFirst below, which needs a list that is not empty.
        QVERIFY2(answer.boxes.size() == 1, what.constData());
        QVERIFY2(answer.output == line, what.constData());
        const ShownBox &box = answer.boxes.constFirst();
        QVERIFY2(box.buttons == QStringList{QStringLiteral("OK")}, what.constData());
        const bool informed = box.title == QLatin1String("information");
        QVERIFY2(informed || box.title == QLatin1String("Error"), what.constData());
        const bool cleared = informed && !byNumber;
        QVERIFY2(ui.edit->text() == (cleared ? QString() : field), what.constData());
        // Both operands are int variables, so the conditional yields the variable itself and the
        // increment reaches the chosen counter.
        ++(informed ? answered : refused);
    }
    // The run reached both the lookups and the refusals in good measure.
    QVERIFY2(answered > 100 && refused > 100,
             qPrintable(QStringLiteral("%1 answered, %2 refused").arg(answered).arg(refused)));
}

int main(int argc, char **argv)
{
    return runTests<TestSerch>(argc, argv);
}

#include "tst_serch.moc"
