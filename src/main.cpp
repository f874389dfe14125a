/*
 * Creates the application object before the window, as widgets require, then runs the event loop.
 */
#include "mainwindow.h"
#include "qpeapplication.h"

int main(int argc, char **argv)
{
    QPEApplication a(argc, argv, QPEApplication::GuiClient);
    Main_Window w;
    w.show();
    return a.exec();
}
