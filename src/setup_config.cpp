/*
 * Builds a dialog with two mode buttons, three keypads and three command buttons, and turns a
 * digit key press into a method code. The three check slots differ in the keypad and print style
 * they pass to writeMethod, which reads the checked key and mode, prints the code and returns it.
 * This relies on each group box keeping one of its own radio buttons checked. Changing the mode
 * prints nothing; it counts at the next digit press.
 */
#include "setup_config.h"

#include "buildconfig.h"
#include "serch.h"

#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>

namespace {
constexpr int DigitKeys = 10; // "9" down to "0"; "#" and "*" follow them
constexpr int KeySize[2] = {30, 15};
constexpr int KeypadSize = 120;
constexpr int KeypadY = 70;

struct KeyPlace
{
    const char *caption;
    int x;
    int y; // -1: the keypad decides (the "3" key sits lower on two of them)
};

// digitOf works from the position alone, so reordering the captions would make keys report other
// digits.
constexpr KeyPlace Keys[Setup_config::KeyCount] = {
    {"9", 12, 25}, {"8", 12, 45}, {"7", 12, 65}, {"6", 40, 25}, {"5", 40, 45}, {"4", 40, 65},
    {"3", 70, -1}, {"2", 70, 45}, {"1", 70, 65}, {"0", 70, 85}, {"#", 40, 85}, {"*", 12, 85},
};

// Key i of the digit keys stands for 9 - i, so the last one is "0".
int digitOf(int key)
{
    return 9 - key;
}
} // namespace

Setup_config::Setup_config() : QDialog(nullptr)
{
    setGeometry(100, 100, 460, 280);

    // Has no parent, so it opens as a window of its own, and stays hidden until push_serch shows
    // it.
    serch_window = new Input_Serch();

    expect_group = new QGroupBox(this);
    expect_group->setObjectName(QStringLiteral("expect"));
    expect_group->setGeometry(12, 12, 180, 40);

    random_mode = new QRadioButton(tr("Random mode"), expect_group);
    random_mode->setGeometry(12, 3, 150, 15);
    random_mode->setChecked(true);

    self_mode = new QRadioButton(tr("self mode"), expect_group);
    self_mode->setGeometry(12, 20, 150, 15);

    // QT_TR_NOOP only marks the title for translation; createKeypad does the lookup with tr.
    max3_group = createKeypad(25, QT_TR_NOOP("Max_3"), max3_keys, 25);
    max2_group = createKeypad(170, QT_TR_NOOP("Max_2"), max2_keys, 27);
    max1_group = createKeypad(315, QT_TR_NOOP("Max_1"), max1_keys, 27);

    auto *okButton = new QPushButton(this);
    okButton->setGeometry(65, 210, 80, 30);
    okButton->setText(QStringLiteral("ok"));

    auto *versionButton = new QPushButton(this);
    versionButton->setGeometry(210, 210, 80, 30);
    versionButton->setText(tr("Version"));

    auto *serchButton = new QPushButton(this);
    serchButton->setGeometry(355, 210, 80, 30);
    serchButton->setText(tr("serch"));

    connect(okButton, &QPushButton::clicked, this, &Setup_config::Push_button);
    connect(versionButton, &QPushButton::clicked, this, &Setup_config::show_Version);
    for (int i = 0; i < DigitKeys; ++i)
        connect(max1_keys[i], &QRadioButton::clicked, this, &Setup_config::check_ok);
    for (int i = 0; i < DigitKeys; ++i)
        connect(max2_keys[i], &QRadioButton::clicked, this, &Setup_config::check_ok2);
    for (int i = 0; i < DigitKeys; ++i)
        connect(max3_keys[i], &QRadioButton::clicked, this, &Setup_config::check_ok3);
    connect(serchButton, &QPushButton::clicked, this, &Setup_config::push_serch);
}

// Builds one keypad from the shared Keys table and fills keys in the same order, which writeMethod
// relies on. keyThreeY replaces the -1 in the "3" entry.
QGroupBox *Setup_config::createKeypad(int x, const char *title, Keypad &keys, int keyThreeY)
{
    auto *keypad = new QGroupBox(this);
    keypad->setGeometry(x, KeypadY, KeypadSize, KeypadSize);
    keypad->setTitle(tr(title));
    for (int i = 0; i < KeyCount; ++i) {
        const KeyPlace &place = Keys[i];
        keys[i] = new QRadioButton(QString::fromLatin1(place.caption), keypad);
        keys[i]->setGeometry(place.x, place.y < 0 ? keyThreeY : place.y, KeySize[0], KeySize[1]);
    }
    keys[0]->setChecked(true);
    keys[DigitKeys]->setEnabled(false);
    keys[DigitKeys + 1]->setEnabled(false);
    return keypad;
}

void Setup_config::show_Version()
{
    QByteArray text("Version:Trivane test9\n\nAuthor:");
    text += BuildConfig::authorName;
    text += "\n\nE-mail:";
    text += BuildConfig::authorAddress;
    text += "\n\n";
    text += BuildConfig::copyrightNotice;
    // The parts are joined as bytes and decoded once, so the build values have to be UTF-8.
    QMessageBox::about(this, QStringLiteral("Version"), QString::fromUtf8(text));
}

void Setup_config::Push_button()
{
    // 0 is QDialog::Rejected; done hides the dialog and leaves the checked keys as they are.
    done(0);
}

int Setup_config::check_ok()
{
    return writeMethod(max1_keys, false);
}

int Setup_config::check_ok2()
{
    return writeMethod(max2_keys, false);
}

int Setup_config::check_ok3()
{
    return writeMethod(max3_keys, true);
}

void Setup_config::push_serch()
{
    serch_window->show();
}

// Self mode codes are 10 + digit (20 for "0"), random mode codes the digit (10 for "0").
// Code 20 is always written as "method=%d"; "Max_3" writes every self mode code that way.
int Setup_config::writeMethod(const Keypad &keys, bool prefixEverySelfCode) const
{
    // Key "7" has index 2, and 9 - 2 = 7 gives code 17 in self mode or 7 in random mode. Key "0"
    // has index 9 and gives 20 or 10. Random codes thus cover 1 to 10 and self codes 11 to 20,
    // without overlap.
    for (int i = 0; i < DigitKeys; ++i) {
        if (keys[i]->isChecked() && self_mode->isChecked()) {
            const int code = digitOf(i) == 0 ? 20 : 10 + digitOf(i);
            // Code 17 prints as "method=17" from Max_3 and as "17" from the other two keypads.
            std::printf(prefixEverySelfCode || code == 20 ? "method=%d\n" : "%d\n", code);
            return code;
        }
    }
    for (int i = 0; i < DigitKeys; ++i) {
        if (keys[i]->isChecked() && random_mode->isChecked()) {
            const int code = digitOf(i) == 0 ? 10 : digitOf(i);
            std::printf("%d\n", code);
            return code;
        }
    }
    // Reached only if no digit key or no mode is checked; nothing is printed then.
    return 0;
}
