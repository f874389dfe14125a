#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <limits>

// One measured figure of the program, beside the baseline's where there is one.
struct Figure
{
    enum Target {
        NoTarget,
        RatioAtMost,  // program / baseline <= limit
        RatioAtLeast, // program / baseline >= limit
        PlusAtMost,   // program - baseline <= limit
        AtMost,       // program <= limit
    };
    enum Unit { Instructions, Milliseconds, Microseconds, Nanoseconds, PerSecond, KiB, Count };

    QString key;   // name in the JSON file
    QString title; // label in the table
    Unit unit = Count;
    double program = std::numeric_limits<double>::quiet_NaN();
    double baseline = std::numeric_limits<double>::quiet_NaN();
    Target target = NoTarget;
    double limit = 0;
    QString note;        // shown where a figure has no baseline to compare with
    QJsonObject details; // raw samples and the like, for the JSON file only

    bool hasBaseline() const { return baseline == baseline; }
    bool measured() const { return program == program; }
    bool passed() const;
};

class Report
{
public:
    void add(const Figure &figure) { figures.append(figure); }
    QString table() const;
    QJsonObject toJson() const;
    // Figures with a target that was missed or could not be measured.
    int failures() const;

private:
    QList<Figure> figures;
};
