// The program as src/main.cpp builds it, watched by the probe.
#include "mainwindow.h"
#include "probe.h"
#include "qpeapplication.h"
#include "random.h"

#include <QPushButton>

namespace {
QPushButton *button(const QWidget &window, const QString &caption)
{
    for (QPushButton *b : window.findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    qFatal("the main window has no \"%s\" button", qPrintable(caption));
}

Probe::Target programTarget(Main_Window &window)
{
    QPushButton *stop = button(window, QStringLiteral("Stop"));
    QPushButton *start = button(window, QStringLiteral("Start"));
    Probe::Target target;
    target.window = &window;
    target.rollTimer = window.findChild<Random *>()->roll_timer;
    // The 1 ms rate is only reached through a Stop and a Start, as a user reaches it.
    target.startFastRolling = [stop, start] {
        stop->click();
        start->click();
    };
    target.press = [stop, start] { (stop->isEnabled() ? stop : start)->click(); };
    return target;
}
} // namespace

int main(int argc, char **argv)
{
    QPEApplication a(argc, argv, QPEApplication::GuiClient);
    Main_Window w;
    Probe probe(programTarget(w));
    w.show();
    return a.exec();
}
