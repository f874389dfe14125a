/*
 * Checks that SoundPlayer::play() announces a request at once through requested() but leaves audio
 * work for later, and that missing audio or an unacceptable name costs no more than a warning.
 * Most tests use a player of their own and let the event loop run to see what follows; the last
 * goes through QSound to the player owned by the application.
 */
#include "testsupport.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QSoundEffect>

#include "qsound.h"
#include <QTest>

// The test environment points PULSE_SERVER at a dead socket: these tests see the sound
// service as it behaves on a machine with no audio server.
class TestSoundPlayer : public QObject
{
    Q_OBJECT

private slots:
    void playReturnsBeforeAnyAudioWork();
    void noAudioServerWarnsOnceAndHoldsNothing();
    void onlyBareNamesOfOwnSounds_data();
    void onlyBareNamesOfOwnSounds();
    void qsoundReachesTheApplicationsPlayer();
};

void TestSoundPlayer::playReturnsBeforeAnyAudioWork()
{
    SoundPlayer player;
    QSignalSpy requested(&player, &SoundPlayer::requested);
    player.play(QStringLiteral("click12.wav"));
    QCOMPARE(requested.count(), 1);
    QCOMPARE(requested.at(0).at(0).toString(), QStringLiteral("click12.wav"));
    // No event loop has run since play(), so an effect found here would mean the caller had waited
    // for it.
    QVERIFY(player.findChildren<QSoundEffect *>().isEmpty());
}

void TestSoundPlayer::noAudioServerWarnsOnceAndHoldsNothing()
{
    SoundPlayer player;
    // The audio plugin loads (no word about it) and finds no device, and says so once.
    QTest::ignoreMessage(QtWarningMsg, "trivane: no audio output device; sounds are off");
    // The expected warning is used up by ignoreMessage() above; a second one matches this pattern
    // and fails the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("sounds are off")));

    QSignalSpy requested(&player, &SoundPlayer::requested);
    for (int press = 0; press < 200; ++press) {
        player.play(QStringLiteral("click12.wav"));
        // Lets the work of one press run before the next, so the presses are not handled as one
        // batch.
        QCoreApplication::processEvents();
    }
    QTest::qWait(200);
    QCOMPARE(requested.count(), 200);
    QVERIFY(player.findChildren<QSoundEffect *>().size() <= 1);
    QCOMPARE(player.children().size(), 1); // the plugin's output, and nothing per press
}

void TestSoundPlayer::onlyBareNamesOfOwnSounds_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("unknown") << QStringLiteral("click13.wav");
    QTest::newRow("relative path") << QStringLiteral("../sounds/click12.wav");
    QTest::newRow("absolute path") << QStringLiteral("/etc/passwd");
    QTest::newRow("resource path") << QStringLiteral(":/sounds/click12.wav");
}

void TestSoundPlayer::onlyBareNamesOfOwnSounds()
{
    QFETCH(QString, name);
    SoundPlayer player;
    // Also fails the test if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no sound named")));
    player.play(name);
    player.play(name);
    // Gives postponed work time to create an effect, if it wrongly would.
    QTest::qWait(50);
    QVERIFY(player.findChildren<QSoundEffect *>().isEmpty());
}

void TestSoundPlayer::qsoundReachesTheApplicationsPlayer()
{
    // Relies on the application object already existing when the test runs.
    QSignalSpy requested(QPEApplication::instance()->soundPlayer(), &SoundPlayer::requested);
    QSound::play(QStringLiteral("click12.wav"));
    QCOMPARE(requested.count(), 1);
    QCOMPARE(requested.at(0).at(0).toString(), QStringLiteral("click12.wav"));
}

int main(int argc, char **argv)
{
    return runTests<TestSoundPlayer>(argc, argv);
}

#include "tst_soundplayer.moc"
