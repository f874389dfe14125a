/*
 * Checks the table of 1000 draw results by its type and length, by figures over the whole table
 * and by single rows looked up in both directions. The helpers drawsOf and occurrences scan the
 * array directly, so they give a reference that does not depend on the lookup functions
 * resultOfDraw and drawsWithResult. Draw numbers start at 1 and array indexes at 0, so conversions
 * between them add or subtract one.
 */
#include "past_data.h"
#include "testsupport.h"

#include <QList>
#include <QMap>
#include <QTest>

#include <cstdint>
#include <iterator>
#include <type_traits>

// The bare array name does not decay inside decltype, so the bound is part of the compared type
// and a wrong length stops the build.
static_assert(std::is_same_v<decltype(past_data), const std::int32_t[1000]>,
              "the table is 1000 read-only signed 32-bit results");

namespace {

// Draw numbers (index + 1) whose result is `number`, in draw order.
QList<int> drawsOf(std::int32_t number)
{
    QList<int> draws;
    for (int i = 0; i < past_data_size; ++i)
        if (past_data[i] == number)
            draws << i + 1;
    return draws;
}

QMap<std::int32_t, int> occurrences()
{
    QMap<std::int32_t, int> counts;
    // A missing key starts at 0 through operator[], so the first sighting counts as 1. Keys come
    // out in ascending order, which the expected list in figuresOverWholeTable relies on.
    for (std::int32_t value : past_data)
        ++counts[value];
    return counts;
}

} // namespace

class TestPastData : public QObject
{
    Q_OBJECT

private slots:
    void holdsExactlyThousandDraws();
    void matchesPublishedChecksum();
    void figuresOverWholeTable();
    void resultOfDraw_data();
    void resultOfDraw();
    void drawsOfNumber_data();
    void drawsOfNumber();
};

void TestPastData::holdsExactlyThousandDraws()
{
    QCOMPARE(past_data_size, 1000);
    // Ties the constant that bounds the index loops to the real array length.
    QCOMPARE(int(std::size(past_data)), past_data_size);
}

void TestPastData::matchesPublishedChecksum()
{
    // Checksums of the published table of draws 1-1000, worked out once from its text
    // outside this code: a slipped, swapped or missing digit changes at least one of them.
    qint64 sum = 0;
    qint64 weighted = 0;
    for (int i = 0; i < past_data_size; ++i) {
        sum += past_data[i];
        // The draw number as weight makes order count: swapping 191 at draw 1 with 165 at draw
        // 1000 leaves the sum alone but moves this total by 26 * 999 = 25974.
        weighted += qint64(i + 1) * past_data[i];
    }
    QCOMPARE(sum, qint64(503584));
    QCOMPARE(weighted, qint64(249020929));
}

void TestPastData::figuresOverWholeTable()
{
    const QMap<std::int32_t, int> counts = occurrences();
    QCOMPARE(counts.size(), 628);

    QList<std::int32_t> mostFrequent;
    int highest = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // A new highest count empties the list, and the next test then adds the key that set it.
        if (it.value() > highest) {
            highest = it.value();
            mostFrequent.clear();
        }
        if (it.value() == highest)
            mostFrequent << it.key();
    }
    QCOMPARE(highest, 5);
    QCOMPARE(mostFrequent, (QList<std::int32_t>{42, 277, 337, 385, 743, 947}));

    int neverDrawn = 0;
    for (std::int32_t number = 1; number <= 999; ++number)
        if (!counts.contains(number))
            ++neverDrawn;
    // Of the 628 distinct results, 0 and 7287 lie outside 1 to 999, so 626 remain and 999 - 626 =
    // 373.
    QCOMPARE(neverDrawn, 373);

    // Only these draws hold something a lookup by number cannot ask for.
    QList<int> outsideRange;
    for (int i = 0; i < past_data_size; ++i)
        if (past_data[i] < 1 || past_data[i] > 999)
            outsideRange << i + 1;
    QCOMPARE(outsideRange, (QList<int>{197, 346, 976}));
}

void TestPastData::resultOfDraw_data()
{
    QTest::addColumn<int>("draw");
    QTest::addColumn<int>("result");

    QTest::newRow("first draw") << 1 << 191;
    QTest::newRow("last draw") << 1000 << 165;
    QTest::newRow("four digits") << 197 << 7287;
    QTest::newRow("zero, first") << 346 << 0;
    QTest::newRow("zero, second") << 976 << 0;
}

void TestPastData::resultOfDraw()
{
    QFETCH(int, draw);
    QFETCH(int, result);
    QCOMPARE(past_data[draw - 1], result);
    // The leading :: is needed because the plain name would find this test slot.
    QCOMPARE(::resultOfDraw(draw), result);
}

void TestPastData::drawsOfNumber_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QList<int>>("draws");

    QTest::newRow("once") << 4 << QList<int>{252};
    QTest::newRow("twice") << 1 << QList<int>{302, 416};
    QTest::newRow("three times") << 19 << QList<int>{15, 553, 945};
    QTest::newRow("four times") << 33 << QList<int>{450, 541, 780, 820};
    QTest::newRow("five times") << 42 << QList<int>{50, 262, 407, 689, 908};
    QTest::newRow("never") << 2 << QList<int>{};
    QTest::newRow("zero") << 0 << QList<int>{346, 976};
    QTest::newRow("four digits") << 7287 << QList<int>{197};
}

void TestPastData::drawsOfNumber()
{
    QFETCH(int, number);
    QFETCH(QList<int>, draws);
    QCOMPARE(drawsOf(number), draws);

    // The lookup's own scan: every match counted, the first three kept in draw order.
    const DrawMatches matches = drawsWithResult(number);
    QCOMPARE(matches.count, int(draws.size()));
    // Unused places must hold 0: number 4 gives 252, 0, 0, while 42 gives 50, 262, 407 with a
    // count of 5.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(matches.first[i], i < draws.size() ? draws[i] : 0);
}

int main(int argc, char **argv)
{
    return runTests<TestPastData>(argc, argv);
}

#include "tst_pastdata.moc"
