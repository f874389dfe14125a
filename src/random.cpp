#include "random.h"

#include <QTimer>

#include <cstdlib>

namespace {
constexpr int SlowIntervalMs = 100;
}

Random::Random(QWidget *parent) : QLCDNumber(parent), roll_timer(new QTimer(this))
{
    connect(roll_timer, &QTimer::timeout, this, &Random::showRand);
    roll_timer->start(SlowIntervalMs);
    showRand();
    resize(200, 60);
}

void Random::showRand()
{
    // The draw order (units, tens, hundreds) fixes which number a given rand() state shows.
    units = std::rand() % 10;
    tens = std::rand() % 10;
    hundreds = std::rand() % 10;
    number = hundreds * 100 + tens * 10 + units;
    display(number);
}
