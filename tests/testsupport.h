#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QTest>

#include <functional>

#include "qpeapplication.h"
#include "soundplayer.h"

// The test's own arguments, with QtTest's log sent to standard error: standard output
// belongs to the program's diagnostic lines, which the tests read back.
QStringList testArguments(int argc, char **argv);

// Runs test class T under the real application object, with the speakers kept quiet.
template <class T> int runTests(int argc, char **argv)
{
    QPEApplication app(argc, argv, QPEApplication::GuiClient);
    app.soundPlayer()->setOutputEnabled(false);
    T tests;
    return QTest::qExec(&tests, testArguments(argc, argv));
}

// Sends file descriptor 1 to a temporary file for its lifetime, so a test reads what the
// process really wrote with printf. Whatever is left unread goes to the real stdout.
class StdoutCapture
{
public:
    StdoutCapture();
    ~StdoutCapture();

    // Everything written since the last call (flushing the C library's buffer first).
    QByteArray take();

private:
    QByteArray readNew();

    QTemporaryFile file;
    int saved_fd = -1;
    qint64 read_pos = 0;
};

// What a message box showed.
struct ShownBox
{
    QString title;
    QString text;
    QStringList buttons;
    QString defaultButton;
    QString escapeButton;
};

// Calls trigger, which may open modal message boxes, and dismisses each box with Return
// (its default button) while trigger waits on it. Returns the boxes in the order shown.
QList<ShownBox> dismissMessageBoxes(const std::function<void()> &trigger);
