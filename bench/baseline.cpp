// The floor for a Qt Widgets program of this kind: one window with a seven-segment display
// fed by a repeating timer and one button with a caption. The caption matters: a window that
// shows no text never sets up the fonts, which every real program pays for.
#include "probe.h"

#include <QApplication>
#include <QLCDNumber>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

int main(int argc, char **argv)
{
    QApplication a(argc, argv);
    QWidget w;
    w.setGeometry(0, 27, 640, 480);

    auto *lcd = new QLCDNumber(&w);
    lcd->setGeometry(235, 80, 200, 60);
    auto *timer = new QTimer(lcd);
    QObject::connect(timer, &QTimer::timeout, lcd, [lcd] { lcd->display(std::rand() % 1000); });
    timer->start(100);
    lcd->display(std::rand() % 1000);

    auto *button = new QPushButton(QStringLiteral("Stop"), &w);
    button->setGeometry(240, 160, 60, 30);

    Probe::Target target;
    target.window = &w;
    target.rollTimer = timer;
    target.startFastRolling = [timer] { timer->start(1); };
    Probe probe(target);
    w.show();
    return a.exec();
}
