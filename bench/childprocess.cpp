/*
 * Starts a child, waits for it within a time limit and gathers its output, exit code and wall
 * time. The start time goes into the child's environment, where a probe subtracts it from its own
 * clock reading. The child's JSON result is then picked out of its standard output.
 */
#include "childprocess.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QProcess>

#include <ctime>

namespace {
qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}
} // namespace

ChildResult ChildProcess::run(const QString &program, const QStringList &arguments,
                              QProcessEnvironment environment, int timeoutMs)
{
    ChildResult result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());

    // The probe measures its first frame from this moment, taken as late as possible.
    const qint64 start = monotonicNs();
    environment.insert(QStringLiteral("TRIVANE_BENCH_T0_NS"), QString::number(start));
    process.setProcessEnvironment(environment);
    process.start();
    // A program that cannot be started returns here with finished false and exit code -1.
    if (!process.waitForStarted(10000)) {
        result.err = process.errorString().toUtf8();
        return result;
    }
    result.finished = process.waitForFinished(timeoutMs);
    result.wallNs = monotonicNs() - start;
    if (!result.finished) {
        // What the child wrote before it was killed is still collected below.
        process.kill();
        process.waitForFinished(5000);
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;

    const QList<QByteArray> lines = result.out.split('\n');
    // Searched from the end, so log lines before or after the result do no harm.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (!line->startsWith('{'))
            continue;
        const QJsonDocument doc = QJsonDocument::fromJson(*line);
        if (doc.isObject()) {
            result.json = doc.object();
            break;
        }
    }
    return result;
}
