#pragma once

#include <QElapsedTimer>
#include <QJsonObject>
#include <QList>
#include <QObject>

#include <functional>

class QTimer;
class QWidget;

// Watches a window from the outside while the event loop runs it: when its first frame has
// been painted, how often its rolling timer ticks at 1 ms and at what CPU cost, and how much
// memory the process holds. The program's probe and the baseline share it, so both pay the
// same for being measured.
//
// The mode is the first argument left after the application object took its own:
//   startup           exit right after the first frame
//   memory [ms]       wait ms (3000) after the first frame, report resident memory, exit
//   roll [s]          roll at 1 ms, count ticks for s seconds (10) after a 1 s warm-up, exit
//   soak [s]          roll at 1 ms for s seconds (600) pressing Stop/Start, sample memory, exit
//   cycle             press Stop, then Start, then quit the event loop (for memcheck)
// Results go to standard output as one line of JSON.
class Probe : public QObject
{
    Q_OBJECT

public:
    struct Target
    {
        QWidget *window = nullptr;
        QTimer *rollTimer = nullptr;
        // Brings the window to rolling at 1 ms the way its user would.
        std::function<void()> startFastRolling;
        // Presses whichever of Stop and Start is enabled; empty where the window has neither.
        std::function<void()> press;
    };

    explicit Probe(const Target &target);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void firstFrame();
    void beginTicks();
    void endTicks();
    void sampleMemory();
    void finish(QJsonObject result);

    Target target;
    QString mode;
    int amount = 0;
    bool painted = false;
    QElapsedTimer clock;
    qint64 ticks = 0;
    qint64 ticks_begin = 0;
    double cpu_begin = 0;
    qint64 wall_begin = 0;
    int presses = 0;
    QList<qint64> rss_samples;
};
