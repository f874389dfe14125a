#pragma once

#include <QString>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Answers questions to the past results table: which draws produced a number, and which
// number a draw produced.
class Input_Serch : public QWidget
{
    Q_OBJECT

public:
    Input_Serch();

public slots:
    void Push_ok();
    void Check_mode();

private:
    void lookUpNumber(bool isNumber);
    void lookUpDraw();

    QLineEdit *number_edit;
    QLabel *field_label;
    QPushButton *ok_button;
    QGroupBox *mode_group;
    QRadioButton *data_to_times;
    QRadioButton *times_to_data;
    QString message;
    int entered;
};
