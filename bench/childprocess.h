#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QStringList>

// One run of a child process to its end, with everything it wrote kept.
struct ChildResult
{
    bool finished = false; // exited by itself within the time given
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QJsonObject json; // the last line of standard output that is a JSON object
    qint64 wallNs = 0;
};

class ChildProcess
{
public:
    static ChildResult run(const QString &program, const QStringList &arguments,
                           QProcessEnvironment environment, int timeoutMs);
};
