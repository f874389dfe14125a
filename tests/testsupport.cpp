/*
 * Lets a test read what the program prints and answer the modal boxes it opens. The capture swaps
 * descriptor 1 for a temporary file and reads that file back in pieces. The box helper works from
 * a timer that fires inside a box's own event loop, while the code that opened the box is still
 * waiting.
 */
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

QStringList testArguments(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (!args.contains(QStringLiteral("-o")))
        args << QStringLiteral("-o") << QStringLiteral("/dev/stderr,txt");
    return args;
}

StdoutCapture::StdoutCapture()
{
    // Text buffered before the swap must leave through the old descriptor, or it would land in the
    // file.
    std::fflush(stdout);
    if (!file.open())
        qFatal("cannot create a file to capture standard output");
    saved_fd = ::dup(STDOUT_FILENO);
    ::dup2(file.handle(), STDOUT_FILENO);
}

StdoutCapture::~StdoutCapture()
{
    // Read before the descriptor is restored, because the flush in take must still reach the file.
    const QByteArray rest = take();
    ::dup2(saved_fd, STDOUT_FILENO);
    ::close(saved_fd);
    if (!rest.isEmpty()) {
        std::fwrite(rest.constData(), 1, size_t(rest.size()), stdout);
        std::fflush(stdout);
    }
}

QByteArray StdoutCapture::take()
{
    std::fflush(stdout);
    // A separate handle leaves the offset at which printf writes untouched; read_pos remembers
    // where the last call ended.
    QFile reader(file.fileName());
    if (!reader.open(QIODevice::ReadOnly) || !reader.seek(read_pos))
        return {};
    const QByteArray data = reader.readAll();
    read_pos += data.size();
    return data;
}

QList<ShownBox> dismissMessageBoxes(const std::function<void()> &trigger)
{
    QList<ShownBox> shown;
    QList<QMessageBox *> handled;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&shown, &handled] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (handled.contains(box)) {
            // Return did not close it: the test sees that in defaultButton; get on.
            if (!box->buttons().isEmpty())
                box->buttons().constFirst()->click();
            return;
        }
        handled << box;
        // Copied before the key press below, which may close the box.
        ShownBox seen;
        seen.title = box->windowTitle();
        seen.text = box->text();
        for (QAbstractButton *button : box->buttons())
            seen.buttons << button->text();
        if (box->defaultButton())
            seen.defaultButton = box->defaultButton()->text();
        if (box->escapeButton())
            seen.escapeButton = box->escapeButton()->text();
        shown << seen;
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start();
    // If this runs no event loop, the timer cannot fire and the returned list is empty.
    trigger();
    return shown;
}
