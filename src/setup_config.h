#pragma once

#include <QDialog>

#include <array>

class Input_Serch;
class QGroupBox;
class QRadioButton;

// Mode buttons, three digit keypads and the version box; every digit key press writes
// its method code to standard output.
class Setup_config : public QDialog
{
    Q_OBJECT

public:
    enum { KeyCount = 12 };
    using Keypad = std::array<QRadioButton *, KeyCount>;

    Setup_config();

public slots:
    void show_Version();
    void Push_button();
    int check_ok();
    int check_ok2();
    int check_ok3();
    void push_serch();

private:
    QGroupBox *createKeypad(int x, const char *title, Keypad &keys, int keyThreeY);
    int writeMethod(const Keypad &keys, bool prefixEverySelfCode) const;

    Input_Serch *serch_window;
    QGroupBox *max3_group;
    QGroupBox *expect_group;
    QRadioButton *random_mode;
    QRadioButton *self_mode;
    Keypad max3_keys;
    QGroupBox *max2_group;
    Keypad max2_keys;
    QGroupBox *max1_group;
    Keypad max1_keys;
};
