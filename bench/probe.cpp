/*
 * Measures a window from inside its own process and reports one JSON line. The event filter waits
 * for the first paint and queues firstFrame(), which branches on the mode: it reports at once, or
 * sets timers that lead to a later report. Rolling goes on to beginTicks() and endTicks(), which
 * take the difference of counters that run from the constructor on. The reporting modes end in
 * finish(), which leaves the process; the cycle mode instead quits the event loop and lets main()
 * return.
 */
#include "probe.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace {
constexpr int WarmUpMs = 1000;
constexpr int PressEveryMs = 500;
constexpr int SampleEveryMs = 1000;

// CLOCK_MONOTONIC is one clock for the whole system, so a value read here can be compared with the
// start time another process read.
qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// User and system time of every thread of the process, in seconds.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A "VmRSS:"-style line of /proc/self/status, in KiB.
qint64 statusKib(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // For "VmRSS:" a line such as "VmRSS:   51234 kB" is cut after the key and trimmed to "51234
    // kB", and its first word gives 51234. An unreadable file or an absent key gives -1.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').constFirst().toLongLong();
    return -1;
}

// What the process has set up by its first frame beyond the window shown: native windows
// of the hidden top-levels, and whether the audio stack has been loaded already.
QJsonObject startupState()
{
    int created = 0;
    const QWidgetList topLevels = QApplication::topLevelWidgets();
    // The attribute is set once a widget has its native window, so a hidden top-level counts here
    // if something forced its creation.
    for (const QWidget *w : topLevels)
        created += w->testAttribute(Qt::WA_WState_Created) ? 1 : 0;
    // A loaded library is mapped into the process, so its file name appears in this list.
    QFile maps(QStringLiteral("/proc/self/maps"));
    const bool multimedia =
        maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia");
    return {{QStringLiteral("top_levels"), int(topLevels.size())},
            {QStringLiteral("native_windows"), created},
            {QStringLiteral("multimedia_loaded"), multimedia}};
}

QJsonObject memoryFigures()
{
    return {{QStringLiteral("rss_kib"), statusKib("VmRSS:")},
            {QStringLiteral("hwm_kib"), statusKib("VmHWM:")}};
}
} // namespace

Probe::Probe(const Target &target) : target(target)
{
    const QStringList args = QCoreApplication::arguments();
    mode = args.value(1, QStringLiteral("startup"));
    // An absent or unreadable amount becomes 0, which the branches below replace with the default
    // of the mode. Startup and cycle do not use it.
    amount = args.value(2).toInt();
    if (mode == QLatin1String("memory") && amount <= 0)
        amount = 3000;
    else if (mode == QLatin1String("roll") && amount <= 0)
        amount = 10;
    else if (mode == QLatin1String("soak") && amount <= 0)
        amount = 600;
    else if (mode != QLatin1String("startup") && mode != QLatin1String("memory") &&
             mode != QLatin1String("roll") && mode != QLatin1String("soak") &&
             mode != QLatin1String("cycle"))
        qFatal("unknown probe mode \"%s\"", qPrintable(mode));
    // Checked up front because calling an empty std::function throws, and here that would happen
    // inside the event loop.
    if ((mode == QLatin1String("soak") || mode == QLatin1String("cycle")) && !target.press)
        qFatal("this window has no Stop and Start to press");

    // Connected for the whole run, so ticks also counts the warm-up; endTicks() subtracts what
    // came before counting began.
    connect(target.rollTimer, &QTimer::timeout, this, [this] { ++ticks; });
    // The probe has to be built before the window is shown, or the first paint could pass before
    // the filter is in place.
    target.window->installEventFilter(this);
}

bool Probe::eventFilter(QObject *watched, QEvent *event)
{
    // The window's own paint event comes first; the rest of the frame (its children and the
    // flush to the screen) is done when the event loop gets to the queued call.
    if (!painted && watched == target.window && event->type() == QEvent::Paint) {
        // Set before the call is queued, so a second paint that arrives before firstFrame() runs
        // does not queue it again.
        painted = true;
        QMetaObject::invokeMethod(this, &Probe::firstFrame, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void Probe::firstFrame()
{
    // Read before anything else, so that none of the probe's own work below counts towards the
    // first frame.
    const qint64 now = monotonicNs();
    target.window->removeEventFilter(this);
    clock.start();

    if (mode == QLatin1String("startup")) {
        QJsonObject result = memoryFigures();
        const QJsonObject state = startupState();
        for (auto it = state.begin(); it != state.end(); ++it)
            result.insert(it.key(), it.value());
        bool known = false;
        const qint64 start = qgetenv("TRIVANE_BENCH_T0_NS").toLongLong(&known);
        // Started by hand, without the variable, the probe leaves this value out and still reports
        // the rest.
        if (known)
            result.insert(QStringLiteral("first_frame_ns"), now - start);
        finish(result);
    } else if (mode == QLatin1String("memory")) {
        QTimer::singleShot(amount, this, [this] { finish(memoryFigures()); });
    } else if (mode == QLatin1String("roll")) {
        target.startFastRolling();
        QTimer::singleShot(WarmUpMs, this, &Probe::beginTicks);
    } else if (mode == QLatin1String("soak")) {
        target.startFastRolling();
        auto *pressing = new QTimer(this);
        connect(pressing, &QTimer::timeout, this, [this] {
            target.press();
            ++presses;
        });
        pressing->start(PressEveryMs);
        auto *sampling = new QTimer(this);
        connect(sampling, &QTimer::timeout, this, &Probe::sampleMemory);
        sampling->start(SampleEveryMs);
        // The first sample is taken at once and the next ones a second apart, so the index of a
        // sample is roughly its age in seconds. The runner relies on this when it skips the
        // warm-up.
        sampleMemory();
        QTimer::singleShot(amount * 1000, Qt::PreciseTimer, this, [this] {
            QJsonArray samples;
            for (qint64 kib : std::as_const(rss_samples))
                samples.append(kib);
            QJsonObject result = memoryFigures();
            result.insert(QStringLiteral("rss_samples_kib"), samples);
            result.insert(QStringLiteral("sample_every_ms"), SampleEveryMs);
            result.insert(QStringLiteral("presses"), presses);
            result.insert(QStringLiteral("ticks"), ticks);
            finish(result);
        });
    } else {
        // One Stop/Start cycle with time for the sound service to act on each press, then
        // the same way out as the program's: the event loop returns and main() unwinds.
        target.press();
        QTimer::singleShot(500, this, [this] {
            target.press();
            QTimer::singleShot(500, qApp, &QCoreApplication::quit);
        });
    }
}

void Probe::beginTicks()
{
    // The three starting values are read together, after the warm-up, and endTicks() subtracts
    // them.
    ticks_begin = ticks;
    cpu_begin = cpuSeconds();
    wall_begin = clock.nsecsElapsed();
    QTimer::singleShot(amount * 1000, Qt::PreciseTimer, this, &Probe::endTicks);
}

void Probe::endTicks()
{
    // CPU time and clock are read before the memory figures, so reading /proc is not charged to
    // the ticks.
    const double cpu = cpuSeconds() - cpu_begin;
    const double wall = double(clock.nsecsElapsed() - wall_begin) / 1e9;
    const qint64 counted = ticks - ticks_begin;
    QJsonObject result = memoryFigures();
    result.insert(QStringLiteral("ticks"), counted);
    result.insert(QStringLiteral("wall_s"), wall);
    result.insert(QStringLiteral("cpu_s"), cpu);
    result.insert(QStringLiteral("interval_ms"), target.rollTimer->interval());
    finish(result);
}

void Probe::sampleMemory()
{
    rss_samples.append(statusKib("VmRSS:"));
}

void Probe::finish(QJsonObject result)
{
    result.insert(QStringLiteral("mode"), mode);
    const QByteArray line = QJsonDocument(result).toJson(QJsonDocument::Compact);
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    // _exit() does not flush the stdio buffers, so without this the result line could be lost when
    // output goes to a pipe.
    std::fflush(stdout);
    std::fflush(stderr);
    // Straight out: what the measurement ends on is the first frame, not the teardown.
    ::_exit(0);
}
