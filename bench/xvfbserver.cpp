/*
 * Runs a private Xvfb as a child process and learns its display from the number the server writes
 * to standard output. After start(), either display_name or error_text holds the outcome. The
 * destructor goes through stop(), which does nothing if no server is running.
 */
#include "xvfbserver.h"

#include <QElapsedTimer>

XvfbServer::~XvfbServer()
{
    stop();
}

bool XvfbServer::start()
{
    // -displayfd lets the server pick a free display and tell us which once it is ready.
    process.setProgram(QStringLiteral("Xvfb"));
    process.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"),
                          QStringLiteral("-screen"), QStringLiteral("0"),
                          QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp"), QStringLiteral("-noreset")});
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(10000)) {
        error_text = QStringLiteral("Xvfb did not start: ") + process.errorString();
        return false;
    }
    QByteArray out;
    QElapsedTimer waited;
    waited.start();
    // Reads up to the newline because the number can arrive in pieces: "12" alone might be the
    // start of "123".
    while (!out.contains('\n') && waited.elapsed() < 20000) {
        // A quiet second is no failure while the server still runs; only its exit ends the wait
        // early.
        if (!process.waitForReadyRead(1000) && process.state() != QProcess::Running)
            break;
        out += process.readAllStandardOutput();
    }
    bool ok = false;
    const int number = out.trimmed().toInt(&ok);
    // No output at all also ends here, since an empty string does not convert.
    if (!ok) {
        error_text = QStringLiteral("Xvfb named no display: ") +
                     QString::fromLocal8Bit(process.readAllStandardError());
        stop();
        return false;
    }
    display_name = QStringLiteral(":%1").arg(number);
    return true;
}

void XvfbServer::stop()
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}
