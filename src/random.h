#pragma once

#include <QLCDNumber>

class QTimer;

// Seven-segment display that draws and shows a new three-digit number on every tick.
class Random : public QLCDNumber
{
    Q_OBJECT

public:
    explicit Random(QWidget *parent = nullptr);

    // Public so that the main window can freeze and restart the display.
    QTimer *roll_timer;

public slots:
    void showRand();

private:
    int units = 0;
    int tens = 0;
    int hundreds = 0;
    int number = 0;
};
