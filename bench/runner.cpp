// Runs every benchmark of the program against the baseline, prints the table and writes
// the same figures as JSON. See bench/README.md.
#include "childprocess.h"
#include "report.h"
#include "xvfbserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace {
// Rounds run and thrown away before the timed ones, so that the first sample does not pay for
// loading files from a cold disk cache.
constexpr int StartupWarmUps = 2;
// Used for wall time and for instructions: with a baseline of 100 ms the program may take up to
// 130 ms to its first frame.
constexpr double StartupRatio = 1.3;
// A lower bound: if the baseline reaches 1000 ticks per second, the program has to reach 970.
constexpr double TicksRatio = 0.97;
// Applies to CPU time per tick and to instructions per tick.
constexpr double CpuPerTickRatio = 1.1;
// In KiB, the unit the probe reports: 8192, which the table shows as 8.0 MiB.
constexpr double SteadyPlusKiB = 8 * 1024;
constexpr double SoakGrowthKiB = 256;
// Kept short because a program runs many times slower under callgrind. The --roll-seconds option
// does not change it.
constexpr int RollSecondsUnderCallgrind = 3;

// One way of running the children: the plugin name, which also ends the keys of the figures, and
// the complete environment that goes with it.
struct Platform
{
    QString name;  // QT_QPA_PLATFORM
    QString label; // in the table
    QProcessEnvironment environment;
};

// What the command line can change and the defaults for the rest. binDir has to hold the probes,
// the lookup benchmark and the suppression file; outDir receives the raw output of the tools.
struct Settings
{
    QString binDir;
    QString outDir;
    int startupRuns = 31;
    int rollSeconds = 10;
    int rollRounds = 5;
    int memoryRounds = 3;
    int soakSeconds = 600;
};

// Goes to standard error so that standard output holds just the table and the closing lines.
void progress(const QString &text)
{
    std::fprintf(stderr, "bench: %s\n", qPrintable(text));
    std::fflush(stderr);
}

// Takes its own copy because it sorts. With 31 values the middle one is index 15; with 4 it is the
// mean of indexes 1 and 2. An empty list gives NaN, which Report treats as not measured, so a
// figure whose runs all failed misses its target.
double median(QList<double> values)
{
    if (values.isEmpty())
        return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    const qsizetype mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

QJsonArray toArray(const QList<double> &values)
{
    QJsonArray array;
    for (double v : values)
        array.append(v);
    return array;
}

// Program against baseline by the medians of their samples (index 1 the program's, 0 the
// baseline's); the samples themselves go to the JSON file as program_<name> and
// baseline_<name>.
Figure medianFigure(const QString &key, const QString &title, Figure::Unit unit,
                    const QList<double> (&samples)[2], const QString &name, Figure::Target target,
                    double limit)
{
    Figure f;
    f.key = key;
    f.title = title;
    f.unit = unit;
    // The index is the bool "program" used throughout this file: false, 0, is the baseline and
    // true, 1, is the program.
    f.program = median(samples[1]);
    f.baseline = median(samples[0]);
    f.target = target;
    f.limit = limit;
    f.details = {{QStringLiteral("program_") + name, toArray(samples[1])},
                 {QStringLiteral("baseline_") + name, toArray(samples[0])}};
    return f;
}

QString probePath(const Settings &s, bool program)
{
    return s.binDir +
           (program ? QStringLiteral("/trivane_probe") : QStringLiteral("/baseline_probe"));
}

// Runs a probe and returns its JSON result, or an empty object after saying what went wrong.
QJsonObject runProbe(const Settings &s, const Platform &platform, bool program,
                     const QStringList &arguments, int timeoutMs, ChildResult *full = nullptr)
{
    const ChildResult r =
        ChildProcess::run(probePath(s, program), arguments, platform.environment, timeoutMs);
    // Filled before the check below, so a caller that wants the error output gets it from a failed
    // run too.
    if (full)
        *full = r;
    // All three are needed: a child may exit with 0 and still have printed no result. Callers can
    // therefore take an empty object as a failed run.
    if (!r.finished || r.exitCode != 0 || r.json.isEmpty()) {
        // The first three texts go in with one call, so a percent sign in one of them is not taken
        // for a place marker. The error text goes in last for the same reason, cut to its final
        // 2000 bytes.
        progress(QStringLiteral("%1 %2 on %3 failed (exit %4): %5")
                     .arg(program ? QStringLiteral("program") : QStringLiteral("baseline"),
                          arguments.join(QLatin1Char(' ')), platform.label)
                     .arg(r.exitCode)
                     .arg(QString::fromLocal8Bit(r.err.right(2000))));
        return {};
    }
    return r.json;
}

// Program and baseline take turns, each leading in every other round, so that a machine
// getting busier or quieter weighs on both alike.
template <class Run> void interleaved(int rounds, Run run)
{
    // Two rounds run as program, baseline, baseline, program.
    for (int i = 0; i < rounds; ++i) {
        const bool programFirst = i % 2 == 0;
        run(programFirst);
        run(!programFirst);
    }
}

void startupWallTime(const Settings &s, const Platform &platform, Report &report)
{
    progress(QStringLiteral("start-up wall time on %1, %2 runs each")
                 .arg(platform.label)
                 .arg(s.startupRuns));
    QList<double> times[2];
    QJsonObject state[2];
    for (int i = 0; i < StartupWarmUps; ++i)
        interleaved(1, [&](bool program) {
            // The result is dropped on purpose; a failure is still reported by runProbe().
            runProbe(s, platform, program, {QStringLiteral("startup")}, 60000);
        });
    interleaved(s.startupRuns, [&](bool program) {
        const QJsonObject r = runProbe(s, platform, program, {QStringLiteral("startup")}, 60000);
        // A failed run adds no sample, so the two medians may rest on different numbers of runs.
        // Nanoseconds become milliseconds here.
        if (r.contains(QStringLiteral("first_frame_ns")))
            times[program].append(r.value(QStringLiteral("first_frame_ns")).toDouble() / 1e6);
        // The last good run is kept; unlike the times, these figures are not taken as a median.
        if (!r.isEmpty())
            state[program] = r;
    });
    report.add(medianFigure(
        QStringLiteral("startup_wall_ms.") + platform.name,
        QStringLiteral("start-up to first frame, wall, median (%1)").arg(platform.label),
        Figure::Milliseconds, times, QStringLiteral("samples_ms"), Figure::RatioAtMost,
        StartupRatio));

    // What start-up costs beyond the window shown: the hidden windows are to hold no native
    // window, and the audio stack is to wait for the first sound.
    const auto stateValue = [&state](bool program, const char *key) {
        // An absent value must not read as 0, which would meet the target below. As NaN it counts
        // as not measured.
        const QJsonValue v = state[program].value(QLatin1String(key));
        return v.isUndefined() ? std::numeric_limits<double>::quiet_NaN() : v.toDouble();
    };
    Figure windows;
    windows.key = QStringLiteral("startup_native_windows.") + platform.name;
    windows.title = QStringLiteral("top-level windows with a native window at first frame (%1)")
                        .arg(platform.label);
    windows.unit = Figure::Count;
    windows.program = stateValue(true, "native_windows");
    windows.baseline = stateValue(false, "native_windows");
    // With a limit of 0 the program may have as many native windows as the baseline and no more: 1
    // against 1 passes, 2 against 1 fails.
    windows.target = Figure::PlusAtMost;
    windows.limit = 0;
    windows.details = {{QStringLiteral("program_top_levels"), stateValue(true, "top_levels")}};
    report.add(windows);

    Figure audio;
    audio.key = QStringLiteral("startup_multimedia_loaded.") + platform.name;
    audio.title =
        QStringLiteral("Qt Multimedia loaded by first frame, 1 = yes (%1)").arg(platform.label);
    audio.unit = Figure::Count;
    // The baseline stays unset and there is no target, so the table shows the note and the figure
    // cannot fail the run.
    audio.program = state[1].value(QStringLiteral("multimedia_loaded")).toBool() ? 1 : 0;
    audio.note = QStringLiteral("the baseline plays no sound");
    report.add(audio);
}

// Reads the total of the first event, instructions by default, from a callgrind output file. The
// last matching line wins, and -1 means that the file could not be read or held no total.
qint64 callgrindTotal(const QString &file)
{
    QFile out(file);
    if (!out.open(QIODevice::ReadOnly))
        return -1;
    qint64 total = -1;
    for (const QByteArray &line : out.readAll().split('\n')) {
        if (line.startsWith("summary:") || line.startsWith("totals:"))
            total = line.mid(line.indexOf(':') + 1).trimmed().split(' ').constFirst().toLongLong();
    }
    return total;
}

void startupInstructions(const Settings &s, const Platform &platform, Report &report)
{
    progress(QStringLiteral("start-up instructions on %1 (callgrind)").arg(platform.label));
    QDir().mkpath(s.outDir + QStringLiteral("/callgrind"));
    // A side that fails keeps NaN, so the figure is still reported, as a miss, instead of
    // vanishing from the table.
    double counts[2] = {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::quiet_NaN()};
    QJsonObject files;
    for (bool program : {true, false}) {
        const QString name =
            (program ? QStringLiteral("program-") : QStringLiteral("baseline-")) + platform.name;
        const QString file =
            s.outDir + QStringLiteral("/callgrind/") + name + QStringLiteral(".out");
        // Without this, a run that wrote nothing would be given the total of an earlier one.
        QFile::remove(file);
        // Called directly instead of through runProbe() because the program started is valgrind,
        // with the probe as one of its arguments. The limit is ten minutes.
        const ChildResult r = ChildProcess::run(QStringLiteral("valgrind"),
                                                {QStringLiteral("--tool=callgrind"),
                                                 QStringLiteral("--callgrind-out-file=") + file,
                                                 probePath(s, program), QStringLiteral("startup")},
                                                platform.environment, 600000);
        const qint64 total = callgrindTotal(file);
        // The exit code alone is not enough, since the total comes from a file that valgrind
        // writes separately.
        if (!r.finished || r.exitCode != 0 || total <= 0) {
            progress(QStringLiteral("callgrind of %1 failed: %2")
                         .arg(name, QString::fromLocal8Bit(r.err.right(2000))));
            continue;
        }
        counts[program] = double(total);
        files.insert(name, file);
    }
    Figure f;
    f.key = QStringLiteral("startup_instructions.") + platform.name;
    f.title = QStringLiteral("start-up to first frame, instructions (%1)").arg(platform.label);
    f.unit = Figure::Instructions;
    f.program = counts[1];
    f.baseline = counts[0];
    f.target = Figure::RatioAtMost;
    f.limit = StartupRatio;
    // The paths are kept in the JSON so that the profiles behind the two numbers can be opened
    // later.
    f.details = {{QStringLiteral("callgrind_files"), files}};
    report.add(f);
}

void rolling(const Settings &s, const Platform &platform, Report &report)
{
    progress(QStringLiteral("rolling at 1 ms on %1, %2 rounds of %3 s each")
                 .arg(platform.label)
                 .arg(s.rollRounds)
                 .arg(s.rollSeconds));
    QList<double> rate[2], cpu[2];
    interleaved(s.rollRounds, [&](bool program) {
        // The limit leaves a minute beyond the counted time for start-up and the warm-up: 70000 ms
        // for a 10 s run.
        const QJsonObject r =
            runProbe(s, platform, program, {QStringLiteral("roll"), QString::number(s.rollSeconds)},
                     (s.rollSeconds + 60) * 1000);
        const double ticks = r.value(QStringLiteral("ticks")).toDouble();
        // Also guards the divisions below, since a failed run has neither ticks nor wall time.
        if (r.isEmpty() || ticks <= 0)
            return;
        // The wall time the probe measured is used, not the time asked for, because its closing
        // timer may fire late. 9800 ticks in 10 s with 0.49 s of CPU give 980 per second and 50 us
        // per tick.
        rate[program].append(ticks / r.value(QStringLiteral("wall_s")).toDouble());
        cpu[program].append(r.value(QStringLiteral("cpu_s")).toDouble() / ticks * 1e6);
    });

    report.add(medianFigure(
        QStringLiteral("ticks_per_second.") + platform.name,
        QStringLiteral("rolling at 1 ms, ticks per second (%1)").arg(platform.label),
        Figure::PerSecond, rate, QStringLiteral("samples"), Figure::RatioAtLeast, TicksRatio));
    report.add(
        medianFigure(QStringLiteral("cpu_per_tick_us.") + platform.name,
                     QStringLiteral("rolling at 1 ms, CPU per tick (%1)").arg(platform.label),
                     Figure::Microseconds, cpu, QStringLiteral("samples_us"), Figure::RatioAtMost,
                     CpuPerTickRatio));
}

// The same rolling under callgrind, counted between the probe's start and end of counting:
// slower, but the count per tick does not move with the machine's load.
void rollingInstructions(const Settings &s, const Platform &platform, Report &report)
{
    progress(QStringLiteral("rolling at 1 ms on %1 under callgrind").arg(platform.label));
    QDir().mkpath(s.outDir + QStringLiteral("/callgrind"));
    double perTick[2] = {std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::quiet_NaN()};
    for (bool program : {true, false}) {
        const QString file = s.outDir + QStringLiteral("/callgrind/roll-") +
                             (program ? QStringLiteral("program-") : QStringLiteral("baseline-")) +
                             platform.name + QStringLiteral(".out");
        // Callgrind numbers the dumps it makes along the way, so the parts are cleared as well as
        // the plain file; a stale .2 would otherwise be read as this run's.
        for (const QString &part : {QString(), QStringLiteral(".1"), QStringLiteral(".2")})
            QFile::remove(file + part);
        // The dump options name methods of Probe, which ties this call to probe.cpp: renaming
        // beginTicks() or endTicks() there, or losing their symbols, leaves no dump .2 to read.
        const ChildResult r = ChildProcess::run(
            QStringLiteral("valgrind"),
            {QStringLiteral("--tool=callgrind"), QStringLiteral("--callgrind-out-file=") + file,
             QStringLiteral("--dump-before=Probe::beginTicks*"),
             QStringLiteral("--dump-before=Probe::endTicks*"), probePath(s, program),
             QStringLiteral("roll"), QString::number(RollSecondsUnderCallgrind)},
            platform.environment, 600000);
        // The second dump (.2) covers the start of counting to its end.
        const qint64 total = callgrindTotal(file + QStringLiteral(".2"));
        // Counted by the probe between the same two calls that bound the dump, so the total and
        // the ticks cover the same stretch.
        const double ticks = r.json.value(QStringLiteral("ticks")).toDouble();
        if (!r.finished || r.exitCode != 0 || total <= 0 || ticks <= 0) {
            progress(QStringLiteral("callgrind of rolling failed: ") +
                     QString::fromLocal8Bit(r.err.right(2000)));
            continue;
        }
        // Everything the process did in that stretch is shared out over the ticks, the event loop
        // and the painting included: 60000000 instructions over 1500 ticks give 40000 per tick.
        perTick[program] = double(total) / ticks;
    }
    Figure f;
    f.key = QStringLiteral("instructions_per_tick.") + platform.name;
    f.title = QStringLiteral("rolling at 1 ms, instructions per tick (%1)").arg(platform.label);
    f.unit = Figure::Instructions;
    f.program = perTick[1];
    f.baseline = perTick[0];
    f.target = Figure::RatioAtMost;
    f.limit = CpuPerTickRatio;
    report.add(f);
}

void memory(const Settings &s, const Platform &platform, Report &report)
{
    progress(QStringLiteral("memory after start-up on %1").arg(platform.label));
    QList<double> steady[2], peak[2];
    interleaved(s.memoryRounds, [&](bool program) {
        // No time is passed, so the probe waits its default of 3000 ms. The title of the steady
        // figure below states that number and has to follow it.
        const QJsonObject r = runProbe(s, platform, program, {QStringLiteral("memory")}, 60000);
        if (r.isEmpty())
            return;
        // Both values come from the same moment of the same run: what is resident now, and the
        // highest it has been.
        steady[program].append(r.value(QStringLiteral("rss_kib")).toDouble());
        peak[program].append(r.value(QStringLiteral("hwm_kib")).toDouble());
    });

    report.add(
        medianFigure(QStringLiteral("peak_rss_kib.") + platform.name,
                     QStringLiteral("peak resident memory after start-up (%1)").arg(platform.label),
                     Figure::KiB, peak, QStringLiteral("samples_kib"), Figure::NoTarget, 0));
    // The limit is a difference, not a ratio: a baseline of 40960 KiB allows the program 49152.
    report.add(medianFigure(
        QStringLiteral("steady_rss_kib.") + platform.name,
        QStringLiteral("steady resident memory, 3 s after start-up (%1)").arg(platform.label),
        Figure::KiB, steady, QStringLiteral("samples_kib"), Figure::PlusAtMost, SteadyPlusKiB));
}

// Per benchmark and data row ("function/tag"), in the order run, the figure QtTest reported
// for one iteration.
QList<QPair<QString, double>> qtestResults(const QString &xmlFile)
{
    QList<QPair<QString, double>> results;
    QFile file(xmlFile);
    if (!file.open(QIODevice::ReadOnly))
        return results;
    QXmlStreamReader reader(&file);
    QString function;
    // atEnd() also becomes true on a parse error, so a file cut short yields the results read up
    // to there.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = reader.attributes();
        // Benchmark results sit inside their function's element and do not repeat its name, so the
        // name is remembered until the next function starts. The keys come out as "byDraw/1000".
        if (reader.name() == QLatin1String("TestFunction"))
            function = attributes.value(QLatin1String("name")).toString();
        else if (reader.name() == QLatin1String("BenchmarkResult"))
            results.append(
                {function + QLatin1Char('/') + attributes.value(QLatin1String("tag")).toString(),
                 attributes.value(QLatin1String("value")).toDouble()});
    }
    return results;
}

void lookup(const Settings &s, const Platform &offscreen, Report &report)
{
    progress(QStringLiteral("lookup microbenchmarks"));
    // Wall time, the median of 5 runs of each; and the instruction count, which callgrind
    // gives exactly where the machine is noisy.
    const QString wallXml = s.outDir + QStringLiteral("/bench_lookup.xml");
    const QString countXml = s.outDir + QStringLiteral("/bench_lookup-callgrind.xml");
    const QString program = s.binDir + QStringLiteral("/bench_lookup");
    // The ending ",xml" on the file name is how QtTest is told the format. Both runs use the same
    // program and rows, which is what lets their results be joined by key below.
    const ChildResult wall = ChildProcess::run(
        program,
        {QStringLiteral("-o"), wallXml + QStringLiteral(",xml"), QStringLiteral("-median"),
         QStringLiteral("5"), QStringLiteral("-minimumtotal"), QStringLiteral("50")},
        offscreen.environment, 600000);
    const ChildResult counted = ChildProcess::run(
        program,
        {QStringLiteral("-o"), countXml + QStringLiteral(",xml"), QStringLiteral("-callgrind")},
        offscreen.environment, 600000);
    // A failure is reported but does not stop the part; rows that are in neither file simply
    // produce no figure.
    for (const ChildResult *r : {&wall, &counted})
        if (!r->finished || r->exitCode != 0)
            progress(QStringLiteral("bench_lookup failed: ") +
                     QString::fromLocal8Bit(r->err.right(2000)));

    const QList<QPair<QString, double>> times = qtestResults(wallXml);
    QMap<QString, double> counts;
    for (const auto &[key, value] : qtestResults(countXml))
        counts.insert(key, value);
    const QMap<QString, QString> titles{
        {QStringLiteral("byNumber"), QStringLiteral("lookup by number (scan of past_data), %1")},
        {QStringLiteral("byDraw"), QStringLiteral("lookup by draw (indexed read), %1")},
        {QStringLiteral("pushOkWithBox"),
         QStringLiteral("Push_ok() with its box shown and closed, %1")}};
    // The wall times decide which figures exist and in what order; the instruction counts are
    // looked up and may be absent.
    for (const auto &[key, milliseconds] : times) {
        // "byDraw/1000" splits into "byDraw" and "1000". The tag takes everything after the first
        // slash, so a tag with a slash of its own stays whole.
        const QString function = key.section(QLatin1Char('/'), 0, 0);
        const QString tag = key.section(QLatin1Char('/'), 1);
        Figure f;
        f.key = QStringLiteral("lookup.") + key;
        // A benchmark without an entry in titles still gets a label, made from its function name.
        f.title = titles.value(function, function + QStringLiteral(", %1")).arg(tag);
        f.unit = Figure::Nanoseconds;
        // QtTest gives milliseconds and the figure is in nanoseconds: 0.002 becomes 2000.
        f.program = milliseconds * 1e6;
        if (counts.contains(key)) {
            // There is no baseline for a lookup, so the comparison column is free to show this
            // note.
            f.note = QString::asprintf("%.0f instructions", counts.value(key));
            f.details.insert(QStringLiteral("instructions"), counts.value(key));
        }
        report.add(f);
    }
}

void soak(const Settings &s, const Platform &offscreen, Report &report)
{
    progress(QStringLiteral("soak: rolling at 1 ms with a Stop/Start press every second for %1 s")
                 .arg(s.soakSeconds));
    // Wanted for its error output, which is searched for audio messages after the memory figures.
    ChildResult run;
    const QJsonObject r =
        runProbe(s, offscreen, true, {QStringLiteral("soak"), QString::number(s.soakSeconds)},
                 (s.soakSeconds + 120) * 1000, &run);
    QList<double> samples;
    for (const QJsonValue &v : r.value(QStringLiteral("rss_samples_kib")).toArray())
        samples.append(v.toDouble());

    // Memory settles over the first part of the run (allocator pools, the sound service's
    // first use); growth is counted from there to the end, each end averaged over 3 samples.
    const int warmUp = std::clamp(s.soakSeconds / 3, 5, 60);
    Figure growth;
    growth.key = QStringLiteral("soak.rss_growth_kib");
    growth.title = QStringLiteral("soak %1 s: resident memory growth after %2 s warm-up")
                       .arg(s.soakSeconds)
                       .arg(warmUp);
    growth.unit = Figure::KiB;
    growth.target = Figure::AtMost;
    growth.limit = SoakGrowthKiB;
    // Samples are a second apart, so the warm-up in seconds is also an index. A 600 s soak skips
    // 60 samples, a 10 s one the minimum of 5. Six more are needed for the two groups of three not
    // to overlap; with fewer the growth stays unmeasured and misses its target.
    if (samples.size() >= warmUp + 6) {
        const auto mean3 = [&samples](qsizetype from) {
            return (samples[from] + samples[from + 1] + samples[from + 2]) / 3;
        };
        // A mean of 50000 KiB after the warm-up and 50200 at the end make a growth of 200, within
        // the limit of 256. Shrinking gives a negative number, which passes as well.
        growth.program = mean3(samples.size() - 3) - mean3(warmUp);
    }
    growth.details = {{QStringLiteral("rss_samples_kib"), toArray(samples)},
                      {QStringLiteral("warm_up_s"), warmUp},
                      {QStringLiteral("presses"), r.value(QStringLiteral("presses"))},
                      {QStringLiteral("ticks"), r.value(QStringLiteral("ticks"))}};
    report.add(growth);

    // Every line the run wrote about sound or audio. The missing device is to be reported
    // once, not on every press: once by the program, and no line of Qt's own repeated.
    QMap<QString, int> lines;
    for (const QByteArray &line : run.err.split('\n')) {
        // Lower case is for the search alone; the line is counted under its original text, so
        // lines that differ in any character are counted apart.
        const QByteArray lower = line.toLower();
        if (lower.contains("audio") || lower.contains("sound") || lower.contains("pulse"))
            ++lines[QString::fromLocal8Bit(line)];
    }
    int own = 0;
    int mostRepeated = 0;
    QJsonObject seen;
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        // Adds up all the program's own lines, different ones included, so two different warnings
        // printed once each already exceed the limit of 1.
        if (it.key().startsWith(QLatin1String("trivane:")))
            own += it.value();
        mostRepeated = std::max(mostRepeated, it.value());
        seen.insert(it.key(), it.value());
    }
    const double unmeasured = std::numeric_limits<double>::quiet_NaN();
    Figure warned;
    warned.key = QStringLiteral("soak.audio_warnings");
    warned.title = QStringLiteral("soak %1 s: the program's warning about the audio device")
                       .arg(s.soakSeconds);
    warned.unit = Figure::Count;
    // A failed run may have written nothing about audio, and a count of 0 would then pass; as
    // unmeasured it fails.
    warned.program = r.isEmpty() ? unmeasured : own;
    warned.target = Figure::AtMost;
    warned.limit = 1;
    warned.details = {{QStringLiteral("lines"), seen}};
    report.add(warned);

    Figure repeated;
    repeated.key = QStringLiteral("soak.audio_line_repeats");
    repeated.title = QStringLiteral("soak %1 s: most repeats of one audio line, Qt's included")
                         .arg(s.soakSeconds);
    repeated.unit = Figure::Count;
    // Here lines of any origin count, but each text by itself: three different lines printed once
    // each give 1.
    repeated.program = r.isEmpty() ? unmeasured : mostRepeated;
    repeated.target = Figure::AtMost;
    repeated.limit = 1;
    repeated.note = QStringLiteral("%1 distinct line(s)").arg(lines.size());
    report.add(repeated);
}

// Start-up, one Stop/Start cycle and the way out through the end of the event loop, under
// memcheck with the known faults of the system's libraries suppressed.
void memcheck(const Settings &s, const Platform &platform, Report &report)
{
    progress(QStringLiteral("memcheck of start-up, Stop/Start and quit on %1").arg(platform.label));
    const QString log =
        s.outDir + QStringLiteral("/memcheck-") + platform.name + QStringLiteral(".log");
    // The results are read from this file, so an old one must not survive a run that writes none.
    QFile::remove(log);
    // runProbe() would not do here: the cycle mode leaves through main() and prints no JSON, which
    // runProbe() takes for a failure. Valgrind's report goes to the log file, away from the
    // program's own output.
    const ChildResult r = ChildProcess::run(
        QStringLiteral("valgrind"),
        {QStringLiteral("--tool=memcheck"), QStringLiteral("--leak-check=full"),
         QStringLiteral("--show-leak-kinds=definite"),
         QStringLiteral("--errors-for-leak-kinds=definite"), QStringLiteral("--num-callers=40"),
         QStringLiteral("--gen-suppressions=all"),
         QStringLiteral("--suppressions=") + s.binDir + QStringLiteral("/valgrind.supp"),
         QStringLiteral("--log-file=") + log, probePath(s, true), QStringLiteral("cycle")},
        platform.environment, 900000);

    QFile file(log);
    const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // Takes the number after the last occurrence of a label. "definitely lost: 1,234 bytes in 2
    // blocks" is cut at the first blank after the number and loses its comma, giving 1234. An
    // absent label gives NaN.
    const auto figureAfter = [&text](const QByteArray &label) {
        const qsizetype at = text.lastIndexOf(label);
        if (at < 0)
            return std::numeric_limits<double>::quiet_NaN();
        QByteArray number = text.mid(at + label.size(), 40).trimmed();
        number = number.left(number.indexOf(' ')).replace(',', "");
        return number.toDouble();
    };
    // Valgrind passes on the program's own exit code unless told otherwise, so errors it found do
    // not show here; they are taken from the log.
    const bool ran = r.finished && r.exitCode == 0;
    if (!ran)
        progress(QStringLiteral("memcheck on %1 did not finish cleanly (exit %2); see %3")
                     .arg(platform.label)
                     .arg(r.exitCode)
                     .arg(log));

    Figure errors;
    errors.key = QStringLiteral("memcheck.errors.") + platform.name;
    errors.title =
        QStringLiteral("memcheck: errors, suppressions applied (%1)").arg(platform.label);
    errors.unit = Figure::Count;
    // Definite leaks are counted as errors by the options above, so such a leak shows in this
    // figure as well as in the next.
    errors.program = ran ? figureAfter("ERROR SUMMARY:") : std::numeric_limits<double>::quiet_NaN();
    errors.target = Figure::AtMost;
    errors.limit = 0;
    errors.details = {{QStringLiteral("log"), log}};
    report.add(errors);

    Figure lost;
    lost.key = QStringLiteral("memcheck.definitely_lost_bytes.") + platform.name;
    lost.title = QStringLiteral("memcheck: bytes definitely lost (%1)").arg(platform.label);
    lost.unit = Figure::Count;
    // No leak summary at all means nothing was allocated and never freed.
    lost.program = !ran                                ? std::numeric_limits<double>::quiet_NaN()
                   : text.contains("definitely lost:") ? figureAfter("definitely lost:")
                                                       : 0;
    lost.target = Figure::AtMost;
    lost.limit = 0;
    report.add(lost);
}

// Builds the environment of a child from the runner's own, with what would tie it to the user's
// desktop taken out. The scratch folder has to outlive every child started with the result,
// because two of the variables point into it.
QProcessEnvironment childEnvironment(const QString &platform, const QString &display,
                                     const QTemporaryDir &scratch)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Cleared first so that nothing is inherited by chance: without a display argument the child
    // gets no DISPLAY at all, and logging rules cannot add to or hide the lines that soak()
    // counts.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY",
                             "QT_LOGGING_RULES", "SESSION_MANAGER"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    // No session bus and no audio server: the same for the program and the baseline, and
    // the sound service takes its path for a machine without an audio device.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=/nonexistent"));
    env.insert(QStringLiteral("PULSE_SERVER"),
               QStringLiteral("unix:") + scratch.filePath(QStringLiteral("no-pulse-server")));
    // Sockets of the user's session are usually found through this folder; an empty one of our own
    // hides them.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch.path());
    return env;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Benchmarks the program against a bare Qt program."));
    parser.addHelpOption();
    const QCommandLineOption only(
        QStringLiteral("only"),
        QStringLiteral(
            "Comma-separated parts: startup, instructions, roll, memory, lookup, soak, memcheck."),
        QStringLiteral("parts"));
    const QCommandLineOption soakOption(QStringLiteral("soak"),
                                        QStringLiteral("Also run the soak for this many seconds."),
                                        QStringLiteral("seconds"));
    const QCommandLineOption platformsOption(
        QStringLiteral("platforms"), QStringLiteral("offscreen, xcb or both (default)."),
        QStringLiteral("list"), QStringLiteral("offscreen,xcb"));
    const QCommandLineOption runsOption(QStringLiteral("startup-runs"),
                                        QStringLiteral("Start-up runs of each program (31)."),
                                        QStringLiteral("n"), QStringLiteral("31"));
    const QCommandLineOption rollOption(QStringLiteral("roll-seconds"),
                                        QStringLiteral("Length of one rolling run (10)."),
                                        QStringLiteral("s"), QStringLiteral("10"));
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        QStringLiteral("Where to write the figures."),
                                        QStringLiteral("file"));
    parser.addOptions({only, soakOption, platformsOption, runsOption, rollOption, jsonOption});
    // Handles --help and unknown options itself and then ends the process, so the code below sees
    // a valid set of options.
    parser.process(app);

    Settings s;
    s.binDir = QCoreApplication::applicationDirPath();
    // Text that is not a number converts to 0, and the lower bound turns that into one run.
    s.startupRuns = std::max(1, parser.value(runsOption).toInt());
    s.rollSeconds = std::max(1, parser.value(rollOption).toInt());
    // The soak is absent from the default list because of its length; it runs when named in --only
    // or when --soak is given.
    QStringList parts = parser.isSet(only)
                            ? parser.value(only).split(QLatin1Char(','), Qt::SkipEmptyParts)
                            : QStringList{QStringLiteral("startup"), QStringLiteral("instructions"),
                                          QStringLiteral("roll"),    QStringLiteral("memory"),
                                          QStringLiteral("lookup"),  QStringLiteral("memcheck")};
    if (parser.isSet(soakOption)) {
        // Ten seconds at least, since soak() needs samples beyond its warm-up. Naming the part in
        // --only without this option keeps the default of 600.
        s.soakSeconds = std::max(10, parser.value(soakOption).toInt());
        if (!parts.contains(QStringLiteral("soak")))
            parts.append(QStringLiteral("soak"));
    }
    const QString jsonPath = parser.isSet(jsonOption)
                                 ? parser.value(jsonOption)
                                 : s.binDir + QStringLiteral("/bench-results.json");
    // The callgrind files, lookup results and memcheck logs land beside the JSON file.
    s.outDir = QFileInfo(jsonPath).absolutePath();

    // Lives until main() returns, after the last child has ended, and then removes the folder.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        qFatal("cannot make a scratch folder");

    XvfbServer xvfb;
    QList<Platform> platforms;
    for (const QString &name :
         parser.value(platformsOption).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (name == QLatin1String("xcb")) {
            // Lookup and soak use the offscreen platform whatever is asked for, so a run of just
            // those parts needs no X server.
            const bool needsX = parts.contains(QStringLiteral("startup")) ||
                                parts.contains(QStringLiteral("instructions")) ||
                                parts.contains(QStringLiteral("roll")) ||
                                parts.contains(QStringLiteral("memory")) ||
                                parts.contains(QStringLiteral("memcheck"));
            if (!needsX)
                continue;
            if (!xvfb.start()) {
                progress(xvfb.error());
                // Code 2 sets a benchmark that could not begin apart from one that missed a
                // target, which ends with 1. No measurement has run at this point.
                return 2;
            }
            progress(QStringLiteral("own Xvfb on display ") + xvfb.display());
            platforms.append(
                {name, QStringLiteral("Xvfb"), childEnvironment(name, xvfb.display(), scratch)});
        } else {
            platforms.append({name, name, childEnvironment(name, QString(), scratch)});
        }
    }
    // Built even when --platforms leaves it out, because lookup and soak depend on it.
    const Platform offscreen{QStringLiteral("offscreen"), QStringLiteral("offscreen"),
                             childEnvironment(QStringLiteral("offscreen"), QString(), scratch)};

    Report report;
    // The parts run one after another, so no benchmark competes with another for the processor.
    // The order here is also the order of the rows in the table.
    for (const Platform &p : std::as_const(platforms)) {
        if (parts.contains(QStringLiteral("instructions")))
            startupInstructions(s, p, report);
        if (parts.contains(QStringLiteral("startup")))
            startupWallTime(s, p, report);
    }
    for (const Platform &p : std::as_const(platforms)) {
        if (parts.contains(QStringLiteral("roll")))
            rolling(s, p, report);
        // Runs when both parts are selected, as it is the instruction count of the rolling; the
        // default list selects both.
        if (parts.contains(QStringLiteral("instructions")) &&
            parts.contains(QStringLiteral("roll")))
            rollingInstructions(s, p, report);
    }
    for (const Platform &p : std::as_const(platforms)) {
        if (parts.contains(QStringLiteral("memory")))
            memory(s, p, report);
    }
    if (parts.contains(QStringLiteral("lookup")))
        lookup(s, offscreen, report);
    if (parts.contains(QStringLiteral("soak")))
        soak(s, offscreen, report);
    for (const Platform &p : std::as_const(platforms)) {
        if (parts.contains(QStringLiteral("memcheck")))
            memcheck(s, p, report);
    }
    // Stopped after the last part that may use its display, memcheck included.
    xvfb.stop();

    QJsonObject json;
    json.insert(QStringLiteral("figures"), report.toJson());
    json.insert(QStringLiteral("machine"),
                QJsonObject{{QStringLiteral("cores"), int(std::thread::hardware_concurrency())},
                            {QStringLiteral("kernel"), QSysInfo::kernelVersion()},
                            {QStringLiteral("qt"), QString::fromLatin1(qVersion())}});
    // Stored beside the figures so that a script can judge the run without reading each entry.
    json.insert(QStringLiteral("failures"), report.failures());
    QFile out(jsonPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(jsonPath));
    out.write(QJsonDocument(json).toJson());
    out.close();

    std::printf("\n%s", qPrintable(report.table()));
    std::printf("\nFigures written to %s\n", qPrintable(QDir::cleanPath(jsonPath)));
    if (report.failures())
        std::printf("%d target(s) missed\n", report.failures());
    // The exit code is 0 when every target was met and 1 otherwise; figures without a target do
    // not affect it.
    return report.failures() ? 1 : 0;
}
