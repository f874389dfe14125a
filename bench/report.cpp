/*
 * Turns measured figures into a text table, a JSON object and a count of failures. A value that is
 * not a number stands for "not measured", and the three outputs treat it alike: a dash in the
 * table, no entry in the JSON, and a failure where the figure has a target. Figure::passed() is
 * the one place that decides, and the verdict, the JSON and the failure count all ask it.
 */
#include "report.h"

#include <QJsonArray>
#include <QStringList>

namespace {
QString value(double v, Figure::Unit unit)
{
    // NaN is the one value that differs from itself; it marks a figure that was not measured.
    if (v != v)
        return QStringLiteral("-");
    switch (unit) {
    case Figure::Instructions:
        // 12345678 instructions read "12.3 M", while 250000 read "250.0 k".
        return v >= 1e7 ? QString::asprintf("%.1f M", v / 1e6)
                        : QString::asprintf("%.1f k", v / 1e3);
    case Figure::Milliseconds:
        return QString::asprintf("%.1f ms", v);
    case Figure::Microseconds:
        return QString::asprintf("%.2f us", v);
    case Figure::Nanoseconds:
        // 2500000 reads "2.50 ms", 25000 reads "25.0 us" and 2500 stays "2500 ns".
        if (v >= 1e6)
            return QString::asprintf("%.2f ms", v / 1e6);
        return v >= 1e4 ? QString::asprintf("%.1f us", v / 1e3) : QString::asprintf("%.0f ns", v);
    case Figure::PerSecond:
        return QString::asprintf("%.1f /s", v);
    case Figure::KiB:
        // Both signs are tested because differences from the baseline are formatted here too and
        // can be negative.
        return v >= 1024 || v <= -1024 ? QString::asprintf("%.1f MiB", v / 1024)
                                       : QString::asprintf("%.0f KiB", v);
    case Figure::Count:
        break;
    }
    return QString::asprintf("%.0f", v);
}

QString unitName(Figure::Unit unit)
{
    switch (unit) {
    case Figure::Instructions:
        return QStringLiteral("instructions");
    case Figure::Milliseconds:
        return QStringLiteral("ms");
    case Figure::Microseconds:
        return QStringLiteral("us");
    case Figure::Nanoseconds:
        return QStringLiteral("ns");
    case Figure::PerSecond:
        return QStringLiteral("1/s");
    case Figure::KiB:
        return QStringLiteral("KiB");
    case Figure::Count:
        break;
    }
    return QStringLiteral("count");
}

QString comparison(const Figure &f)
{
    // With one side lacking there is nothing to compare, and the note takes the place of the
    // ratio.
    if (!f.measured() || !f.hasBaseline())
        return f.note;
    // The comparison takes the form of the target: 10240 KiB against 8192 gives "+2.0 MiB" here,
    // and would give "1.250x" as a ratio.
    if (f.target == Figure::PlusAtMost)
        return QStringLiteral("+") + value(f.program - f.baseline, f.unit);
    return QString::asprintf("%.3fx", f.program / f.baseline);
}

QString targetText(const Figure &f)
{
    switch (f.target) {
    case Figure::NoTarget:
        return QString();
    case Figure::RatioAtMost:
        return QString::asprintf("<= %.2fx", f.limit);
    case Figure::RatioAtLeast:
        return QString::asprintf(">= %.2fx", f.limit);
    case Figure::PlusAtMost:
        return QStringLiteral("<= +") + value(f.limit, f.unit);
    case Figure::AtMost:
        return QStringLiteral("<= ") + value(f.limit, f.unit);
    }
    return QString();
}

QString verdict(const Figure &f)
{
    if (f.target == Figure::NoTarget)
        return QString();
    return f.passed() ? QStringLiteral("PASS") : QStringLiteral("FAIL");
}
} // namespace

bool Figure::passed() const
{
    if (target == NoTarget)
        return true;
    // A target that could not be checked counts as missed, so a benchmark that crashed cannot
    // pass. AtMost needs no baseline.
    if (!measured() || (target != AtMost && !hasBaseline()))
        return false;
    switch (target) {
    case RatioAtMost:
        return program / baseline <= limit;
    case RatioAtLeast:
        return program / baseline >= limit;
    case PlusAtMost:
        return program - baseline <= limit;
    case AtMost:
        return program <= limit;
    case NoTarget:
        break;
    }
    return true;
}

QString Report::table() const
{
    QList<QStringList> rows{{QStringLiteral("figure"), QStringLiteral("program"),
                             QStringLiteral("baseline"), QStringLiteral("program/baseline"),
                             QStringLiteral("target"), QString()}};
    for (const Figure &f : figures)
        rows.append({f.title, value(f.program, f.unit), value(f.baseline, f.unit), comparison(f),
                     targetText(f), verdict(f)});

    // Every row has as many cells as the heading, which the indexing by column depends on.
    QList<int> widths(rows.constFirst().size(), 0);
    for (const QStringList &row : std::as_const(rows))
        for (int i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], int(row[i].size()));

    QString text;
    for (const QStringList &row : std::as_const(rows)) {
        QString line = row[0].leftJustified(widths[0]);
        for (int i = 1; i < row.size(); ++i)
            line += QStringLiteral("  ") + row[i].rightJustified(widths[i]);
        // Trimming drops the padding left by empty target and verdict cells.
        text += line.trimmed() + QLatin1Char('\n');
    }
    return text;
}

QJsonObject Report::toJson() const
{
    QJsonObject all;
    for (const Figure &f : figures) {
        // Starts from the details, so a detail named like one of the keys below is overwritten.
        QJsonObject entry = f.details;
        entry.insert(QStringLiteral("title"), f.title);
        entry.insert(QStringLiteral("unit"), unitName(f.unit));
        if (f.measured())
            entry.insert(QStringLiteral("program"), f.program);
        if (f.hasBaseline())
            entry.insert(QStringLiteral("baseline"), f.baseline);
        if (f.target != Figure::NoTarget) {
            entry.insert(QStringLiteral("target"), targetText(f));
            entry.insert(QStringLiteral("pass"), f.passed());
        }
        // Keyed by figure, so two figures with the same key would leave just the later one; the
        // runner adds the platform name to keep them apart.
        all.insert(f.key, entry);
    }
    return all;
}

int Report::failures() const
{
    int failed = 0;
    for (const Figure &f : figures)
        failed += f.passed() ? 0 : 1;
    return failed;
}
