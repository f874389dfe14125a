#pragma once

#include <QProcess>
#include <QString>

// An X server of our own on a display number that no one else uses, stopped with this object.
class XvfbServer
{
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    // Starts the server and waits until it accepts clients; false if that failed.
    bool start();
    void stop();
    QString display() const { return display_name; }
    QString error() const { return error_text; }

private:
    QProcess process;
    QString display_name;
    QString error_text;
};
