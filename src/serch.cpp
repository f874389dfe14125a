/*
 * Answers a typed number from the past results table in one of two modes, picked by a pair of
 * radio buttons. Check_mode fits the field to the mode. Push_ok parses the text once into entered,
 * and the lookup for the checked mode then tests its range and answers in a message box. Those
 * range checks have to come before the table is read, because resultOfDraw indexes with the number
 * as it is.
 */
#include "serch.h"

#include "past_data.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>

namespace {
// Draw 1000 needs four characters in the field, a result up to 999 only three.
constexpr int DrawDigits = 4;
constexpr int ResultDigits = 3;
constexpr int LastDraw = past_data_size;
} // namespace

Input_Serch::Input_Serch() : QWidget(nullptr)
{
    setGeometry(60, 80, 320, 160);

    number_edit = new QLineEdit(this);
    number_edit->setGeometry(100, 12, 60, 30);
    number_edit->setMaxLength(DrawDigits);

    field_label = new QLabel(this);
    field_label->setGeometry(50, 12, 40, 30);
    field_label->setText(tr("No"));

    mode_group = new QGroupBox(this);
    mode_group->setGeometry(25, 45, 200, 90);
    mode_group->setTitle(tr("mode"));

    data_to_times = new QRadioButton(tr("Data to Times"), mode_group);
    data_to_times->setGeometry(30, 15, 160, 30);

    times_to_data = new QRadioButton(tr("Times to Data"), mode_group);
    times_to_data->setGeometry(30, 50, 160, 30);
    // setChecked does not emit clicked, so the label and length limit set above must already match
    // this mode.
    times_to_data->setChecked(true);

    ok_button = new QPushButton(QStringLiteral("Ok"), this);
    ok_button->setGeometry(175, 12, 40, 30);

    connect(ok_button, &QPushButton::clicked, this, &Input_Serch::Push_ok);
    connect(data_to_times, &QRadioButton::clicked, this, &Input_Serch::Check_mode);
    connect(times_to_data, &QRadioButton::clicked, this, &Input_Serch::Check_mode);
}

void Input_Serch::Check_mode()
{
    if (data_to_times->isChecked()) {
        std::printf("data to times=1\n");
        // Lowering the limit also cuts text already in the field: 1000 becomes 100 on the switch
        // to this mode.
        number_edit->setMaxLength(ResultDigits);
        field_label->setText(tr("Data"));
    } else {
        std::printf("times to data=2\n");
        number_edit->setMaxLength(DrawDigits);
        field_label->setText(tr("No"));
    }
}

void Input_Serch::Push_ok()
{
    bool isNumber = false;
    // toInt gives 0 for text that is no number, and only the flag tells that from a typed 0.
    // lookUpDraw needs no flag, as its range starts at 1.
    entered = number_edit->text().toInt(&isNumber, 10);
    if (data_to_times->isChecked())
        lookUpNumber(isNumber);
    else
        lookUpDraw();
}

void Input_Serch::lookUpNumber(bool isNumber)
{
    std::printf("Check_mode()=1\n");
    // 0 is a result that did come up (draws 346 and 976): only text that is no number at
    // all is turned away, not a typed 0.
    if ((entered == 0 && !isNumber) || entered > LastDraw) {
        QMessageBox::information(this, tr("Error"), tr("No Data"));
        return;
    }
    // Together with the check above this leaves 0 to 999; -5, for example, parses as a number but
    // ends here.
    if (entered == LastDraw || entered < 0) {
        QMessageBox::information(this, QStringLiteral("Error"), tr("No Data"));
        return;
    }

    const DrawMatches matches = drawsWithResult(entered);
    const int count = matches.count;
    // Holds at most three draws, so each case below reads no further than its own count and a
    // larger count is shown without draws.
    const int *draws = matches.first;

    QString answer;
    switch (count) {
    case 0:
        QMessageBox::information(this, QStringLiteral("information"), tr("There aren't No Namber"));
        return;
    case 1:
        answer = QString::asprintf("Data:%d\n\nThere  is %d time \n\nNo:%d\n\n", entered, count,
                                   draws[0]);
        break;
    case 2:
        answer = QString::asprintf("Data:%d\n\nThere  are %d times\n\n No:%d\n\nNo:%d\n\n", entered,
                                   count, draws[0], draws[1]);
        break;
    case 3:
        answer =
            QString::asprintf("Data:%d\n\nThere  are      %dtimes\n\nNo:%d\n\nNo:%d\n\nNo:%d\n\n",
                              entered, count, draws[0], draws[1], draws[2]);
        break;
    default:
        answer = QString::asprintf("Data:%d\n\nThere  are %d times", entered, count);
        break;
    }
    QMessageBox::information(this, QStringLiteral("information"), answer);
}

void Input_Serch::lookUpDraw()
{
    std::printf("Check_mode()=2\n");
    if (entered < 1 || entered > LastDraw) {
        QMessageBox::information(this, tr("Error"), tr("No Data"));
        return;
    }
    // Draw 1 reads past_data[0] and draw 1000 reads past_data[999].
    message = QString::asprintf("past_date[%d]=%d", entered, resultOfDraw(entered));
    QMessageBox::information(this, QStringLiteral("information"), message);
    // Reached only after an answer; refused input stays in the field.
    number_edit->clear();
}
