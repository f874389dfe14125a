#include "mainwindow.h"

#include "buildconfig.h"
#include "qsound.h"
#include "random.h"
#include "serch.h"
#include "setup_config.h"

#include <QByteArray>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {
constexpr int FastIntervalMs = 1;

QString creditText()
{
    QByteArray text("\n\t\t音楽と素材\n\t");
    text += BuildConfig::providerName;
    text += "\n\te-mail:";
    text += BuildConfig::providerAddress;
    return QString::fromUtf8(text);
}
} // namespace

Main_Window::Main_Window(QWidget *parent) : QWidget(parent)
{
    setGeometry(0, 27, 640, 480);

    random_lcd = new Random(this);
    random_lcd->setGeometry(235, 80, 200, 60);

    setup_dialog = new Setup_config();
    serch_window = new Input_Serch();

    stop_button = new QPushButton(QStringLiteral("Stop"), this);
    stop_button->setGeometry(240, 160, 60, 30);

    credit_label = new QLabel(this);
    credit_label->setGeometry(20, 290, 600, 100);
    credit_label->setPalette(QPalette(QColor(0, 0, 0)));
    // Qt 6 labels paint no background of their own; the credit is meant as a black panel.
    credit_label->setAutoFillBackground(true);
    // Named outright, the Japanese font spares Qt a search through the fallback fonts for
    // the heading, which cost more at start-up than all the rest of the program.
    QFont creditFont = credit_label->font();
    creditFont.setFamilies({QStringLiteral("IPAPGothic")});
    credit_label->setFont(creditFont);
    credit_label->setText(creditText());

    start_button = new QPushButton(QStringLiteral("Start"), this);
    start_button->setGeometry(340, 160, 60, 30);
    start_button->setEnabled(false);

    connect(stop_button, &QPushButton::clicked, this, &Main_Window::pushstop);
    connect(start_button, &QPushButton::clicked, this, &Main_Window::pushstart);
}

void Main_Window::pushstop()
{
    QSound::play(QStringLiteral("click12.wav"));
    stop_button->setEnabled(false);
    start_button->setEnabled(true);
    // Qt drops the focus of a disabled button; hand it on so Space keeps toggling.
    start_button->setFocus();
    random_lcd->roll_timer->stop();
}

void Main_Window::pushstart()
{
    QSound::play(QStringLiteral("click12.wav"));
    stop_button->setEnabled(true);
    start_button->setEnabled(false);
    stop_button->setFocus();
    random_lcd->roll_timer->setSingleShot(false);
    random_lcd->roll_timer->start(FastIntervalMs);
}
