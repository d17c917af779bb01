// The flash news: its timer, the popup's fades and display time, the sound rules and the links.
// Time is stepped by hand: the fades through their animations, the display clock and m_flashTimer
// through their tick handlers.
#include "windows/FlashNews.h"
#include "FakeSettingsStore.h"
#include "FakeShell.h"
#include "FakeSoundPlayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

class FlashNewsTest : public testing::Test {
protected:
    // A small stub is written so that the sound path names an existing file.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_soundPath = m_dir.filePath(u"flash.wav"_s);
        QFile sound(m_soundPath);
        ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
        sound.write("RIFF");
        FlashNewsHooks hooks;
        // The hooks read the fixture's fields at call time, so changing m_closing or
        // m_soundSetting inside a test affects later calls. The ticker is docked at the top, 30
        // pixels high, and the work area starts below it.
        hooks.closing = [this] { return m_closing; };
        hooks.dockedEdge = [] { return u"Up"_s; };
        hooks.workArea = [] { return QRect(0, 30, 1024, 738); };
        hooks.tickerGeometry = [] { return QRect(0, 0, 1024, 30); };
        hooks.soundPath = [this] { return m_soundPath; };
        hooks.soundSetting = [this] { return m_soundSetting; };
        hooks.okCaption = [] { return u"Ok"_s; };
        hooks.acknowledged = [this](const QString& version) { m_acknowledged = version; };
        m_flash = std::make_unique<FlashNews>(m_settings, m_sound, m_shell, m_flashTimer, std::move(hooks));
        // The fields in order: version f-7, display yes, title, message, two links joined by $,
        // two display seconds, a three-minute interval, and a last field.
        m_flash->setItem(FlashNewsSection{u"f-7"_s, u"yes"_s, u"Title"_s, u"Message"_s,
                                          u"http://a.example/$http://b.example/"_s, u"2"_s, u"3"_s, u"x"_s});
    }
    void TearDown() override {
        // A popup still open at the end of a test is deleted here.
        if (FlashNewsPopup* popup = m_flash->popup())
            delete popup;
    }

    // Runs the popup through its fade-in, `ticks` display seconds and, when it closed, its fade-out.
    void runPopup(int ticks) {
        FlashNewsPopup* popup = m_flash->popup();
        ASSERT_NE(popup, nullptr);
        // Jumping the fade-in to its end is what starts the display timer.
        popup->fadeIn()->setCurrentTime(popup->fadeIn()->duration());
        for (int i = 0; i < ticks; ++i)
            popup->onDisplayTimer();
        if (popup->fadeOut()->state() == QAbstractAnimation::Running)
            popup->fadeOut()->setCurrentTime(popup->fadeOut()->duration());
        // The popup is deleted later, so posted deletions are flushed before popup() can return
        // null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir m_dir;
    QString m_soundPath;
    QString m_soundSetting = u"off"_s;
    bool m_closing = false;
    QString m_acknowledged;
    test::FakeSettingsStore m_settings;
    test::FakeSoundPlayer m_sound;
    test::FakeShell m_shell;
    QTimer m_flashTimer;
    std::unique_ptr<FlashNews> m_flash;
};

TEST_F(FlashNewsTest, FadesInStaysTheDisplaySecondsAndFadesOut) {
    m_flash->startFlashNews();
    FlashNewsPopup* popup = m_flash->popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->size(), QSize(202, 69));
    // The popup sits two pixels in from the right and two pixels below the top of the work area:
    // 1024 - 202 - 2 across and 30 + 2 down.
    EXPECT_EQ(popup->pos(), QPoint(1024 - 202 - 2, 32));
    EXPECT_TRUE(popup->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(popup->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(popup->flashState(), u"IsShowing"_s);

    // About half a second each way.
    QPropertyAnimation* in = popup->fadeIn();
    EXPECT_EQ(in->duration(), 500);
    in->setCurrentTime(250);
    EXPECT_NEAR(popup->windowOpacity(), 0.5, 0.02);
    // The display clock starts only once the fade-in has ended.
    EXPECT_FALSE(popup->displayTimer.isActive());
    in->setCurrentTime(500);
    EXPECT_NEAR(popup->windowOpacity(), 1.0, 0.01);
    EXPECT_TRUE(popup->displayTimer.isActive());
    EXPECT_EQ(popup->displayTimer.interval(), 1000);

    popup->onDisplayTimer();
    EXPECT_EQ(popup->flashState(), u"IsShowing"_s);
    popup->onDisplayTimer(); // two display seconds
    // Closed starts the fade-out; the popup stays visible until that ends.
    EXPECT_EQ(popup->flashState(), u"Closed"_s);
    EXPECT_TRUE(popup->isVisible());
    popup->fadeOut()->setCurrentTime(250);
    EXPECT_NEAR(popup->windowOpacity(), 0.5, 0.02);
    popup->fadeOut()->setCurrentTime(500);
    EXPECT_EQ(popup->closeState(), u"Completed"_s);
    EXPECT_FALSE(popup->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Completion schedules a deferred delete, after which the popup is gone.
    EXPECT_EQ(m_flash->popup(), nullptr);
}

TEST_F(FlashNewsTest, ZeroDisplaySecondsCloseAtTheFirstTick) {
    m_flash->setItem(FlashNewsSection{u"f-7"_s, u"yes"_s, u"T"_s, u"M"_s, u"no"_s, u"0"_s, u"3"_s, u"x"_s});
    m_flash->startFlashNews();
    FlashNewsPopup* popup = m_flash->popup();
    popup->fadeIn()->setCurrentTime(500);
    // Even zero display seconds need one tick to close.
    popup->onDisplayTimer();
    EXPECT_EQ(popup->flashState(), u"Closed"_s);
    EXPECT_EQ(popup->displayTicks(), 1);
}

TEST_F(FlashNewsTest, IntervalRepeatsAndATickWhileShowingDoesNothing) {
    m_flash->startFlashNews();
    EXPECT_TRUE(m_flashTimer.isActive());
    // The interval field counts minutes, so 3 gives 180000 ms.
    EXPECT_EQ(m_flashTimer.interval(), 3 * 60000);
    FlashNewsPopup* first = m_flash->popup();
    // A flash tick while a popup is up makes no second popup.
    m_flash->onFlashTimer();
    EXPECT_EQ(m_flash->popup(), first) << "no second popup while one is showing";
    runPopup(2);
    EXPECT_EQ(m_flash->popup(), nullptr);
    m_flash->onFlashTimer(); // the next interval brings it back
    EXPECT_NE(m_flash->popup(), nullptr);
}

TEST_F(FlashNewsTest, FirstShowingPlaysTheSoundLaterOnesFollowTheSetting) {
    m_flash->startFlashNews();
    // The first showing plays the sound whatever the setting says.
    EXPECT_EQ(m_sound.played, QStringList{m_soundPath}) << "sound switched off, first showing plays anyway";
    runPopup(2);
    m_flash->onFlashTimer();
    EXPECT_EQ(m_sound.played.size(), 1) << "switched off: silent";
    runPopup(2);
    m_soundSetting = u"On"_s;
    m_flash->onFlashTimer();
    EXPECT_EQ(m_sound.played.size(), 2);
}

TEST_F(FlashNewsTest, TitleAndMessageOpenEveryLink) {
    m_flash->startFlashNews();
    FlashNewsPopup* popup = m_flash->popup();
    const QPointF at(2, 2);
    QMouseEvent release(QEvent::MouseButtonRelease, at, popup->messageLabel->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // A release on the message opens every link in order, and the popup stays open.
    QCoreApplication::sendEvent(popup->messageLabel, &release);
    EXPECT_EQ(m_shell.opened, (QStringList{u"http://a.example/"_s, u"http://b.example/"_s}));
    EXPECT_EQ(popup->flashState(), u"IsShowing"_s) << "the popup stays";
    QEnterEvent enter(at, at, popup->titleLabel->mapToGlobal(at));
    QCoreApplication::sendEvent(popup->titleLabel, &enter);
    // Hovering underlines the title, and leaving restores its white style.
    EXPECT_TRUE(popup->titleLabel->styleSheet().contains(u"underline"_s));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(popup->titleLabel, &leave);
    EXPECT_TRUE(popup->titleLabel->styleSheet().contains(u"white"_s));
}

TEST_F(FlashNewsTest, OkStoresTheVersionStopsTheTimerAndFades) {
    m_flash->startFlashNews();
    FlashNewsPopup* popup = m_flash->popup();
    popup->fadeIn()->setCurrentTime(500);
    // Ok acknowledges the item: its version goes to the machine hive and to the hook, the repeat
    // timer stops, and the popup closes.
    popup->okButton->click();
    EXPECT_EQ(m_settings.read(Hive::Machine, u"FlashVersion"_s), u"f-7"_s);
    EXPECT_EQ(m_acknowledged, u"f-7"_s);
    EXPECT_FALSE(m_flashTimer.isActive());
    EXPECT_EQ(popup->flashState(), u"Closed"_s);
    EXPECT_FALSE(m_flash->isDue());
    runPopup(0);
    m_flash->onFlashTimer();
    EXPECT_EQ(m_flash->popup(), nullptr) << "an acknowledged item is not shown again";
}

TEST_F(FlashNewsTest, NothingWhileClosing) {
    // While the ticker is closing, no popup is made and the repeat timer is not started.
    m_closing = true;
    m_flash->startFlashNews();
    EXPECT_EQ(m_flash->popup(), nullptr);
    EXPECT_FALSE(m_flashTimer.isActive());
}

// A link text from the server is split without bound no longer: one click starts a handful of
// openers at most, and a piece that is no web address starts none.
TEST_F(FlashNewsTest, OneClickOpensAHandfulOfLinksAtMost) {
    QStringList links;
    // Three hundred web links, with a file address inserted in second place.
    for (int i = 0; i < 300; ++i)
        links << u"http://a.example/%1"_s.arg(i);
    links.insert(1, u"file:///etc/passwd"_s);
    m_flash->setItem(
        FlashNewsSection{u"f-8"_s, u"yes"_s, u"Title"_s, u"Message"_s, links.join(u'$'), u"2"_s, u"3"_s, u"x"_s});
    m_flash->startFlashNews();
    FlashNewsPopup* popup = m_flash->popup();
    ASSERT_NE(popup, nullptr);
    const QPointF at(2, 2);
    QMouseEvent release(QEvent::MouseButtonRelease, at, popup->titleLabel->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(popup->titleLabel, &release);
    // The file address is refused, only the four web links a0 to a3 are opened, and the rest of
    // the list is never reached.
    EXPECT_EQ(m_shell.refused, QStringList{u"file:///etc/passwd"_s});
    EXPECT_EQ(m_shell.opened, (QStringList{u"http://a.example/0"_s, u"http://a.example/1"_s, u"http://a.example/2"_s,
                                           u"http://a.example/3"_s}));
}

} // namespace
} // namespace zavnews
