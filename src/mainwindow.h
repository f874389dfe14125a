#pragma once

#include <QWidget>

class Input_Serch;
class QLabel;
class QPushButton;
class Random;
class Setup_config;

class Main_Window : public QWidget
{
    Q_OBJECT

public:
    explicit Main_Window(QWidget *parent = nullptr);

public slots:
    void pushstop();
    void pushstart();

private:
    Random *random_lcd;
    // Created hidden and kept for the life of the process; nothing here shows them.
    Setup_config *setup_dialog;
    Input_Serch *serch_window;
    QPushButton *stop_button;
    QPushButton *start_button;
    QLabel *credit_label;
};
