// Every window in English and in Arabic: each text fits the room its widget gives it, and the
// keys close what they should. With ZAVNEWS_SHOTS_DIR set, keeps a picture of each window.
#include "WindowTour.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zavnews::test {
namespace {

// Every test below visits every stop in each of these languages.
constexpr WindowTour::Language kLanguages[] = {WindowTour::Language::English, WindowTour::Language::Arabic};

TEST(WindowTour, everyTextFitsItsRoomInEveryLanguage) {
    const QString shots = qEnvironmentVariable("ZAVNEWS_SHOTS_DIR");
    for (const WindowTour::Language language : kLanguages) {
        for (const WindowTour::Stop& stop : WindowTour::stops()) {
            // A fresh tour for each stop, so settings, language files and layout direction never
            // carry over from one window to the next.
            WindowTour tour(language);
            const std::unique_ptr<QWidget> window = stop.open(tour);
            ASSERT_TRUE(window->isVisible()) << stop.name.toStdString();
            // Lets pending layout and polish events run before the texts are measured.
            QApplication::processEvents();
            const QString where = stop.name + u" in "_s + WindowTour::languageName(language);
            EXPECT_EQ(clippedTexts(*window), QStringList()) << where.toStdString();
            // Pictures are only kept when the variable is set, as <dir>/<stop>-<language>.png.
            if (!shots.isEmpty())
                window->grab().save(shots + u'/' + stop.name + u'-' + WindowTour::languageName(language) + u".png"_s);
        }
    }
}

TEST(WindowTour, escapeClosesEveryWindowButTheFirstRunQuestions) {
    for (const WindowTour::Language language : kLanguages) {
        for (const WindowTour::Stop& stop : WindowTour::stops()) {
            WindowTour tour(language);
            const std::unique_ptr<QWidget> window = stop.open(tour);
            const std::string where = (stop.name + u" in "_s + WindowTour::languageName(language)).toStdString();
            // Windows that never take focus cannot receive the key. They are checked for no focus
            // and showing without activation instead.
            if (stop.escape == WindowTour::Escape::NeverFocused) {
                EXPECT_EQ(window->focusPolicy(), Qt::NoFocus) << where;
                EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating)) << where;
                continue;
            }
            QTest::keyClick(window.get(), Qt::Key_Escape);
            // A Stays window must still be visible after Escape. Because delete-on-close was
            // cleared, a closed window is hidden but not deleted, so isVisible() can be asked.
            EXPECT_EQ(window->isVisible(), stop.escape != WindowTour::Escape::Closes) << where;
        }
    }
}

TEST(WindowTour, enterPressesOkWhereAWindowHasOne) {
    for (const WindowTour::Language language : kLanguages) {
        for (const WindowTour::Stop& stop : WindowTour::stops()) {
            WindowTour tour(language);
            const std::unique_ptr<QWidget> window = stop.open(tour);
            // The button is found by object name anywhere under the window. Windows without one,
            // and those that never take focus, are skipped.
            auto* ok = window->findChild<QPushButton*>(u"okButton"_s);
            if (!ok || stop.escape == WindowTour::Escape::NeverFocused)
                continue;
            const std::string where = (stop.name + u" in "_s + WindowTour::languageName(language)).toStdString();
            EXPECT_TRUE(ok->isDefault()) << where;
            // Return must press the default button exactly once.
            QSignalSpy pressed(ok, &QPushButton::clicked);
            QTest::keyClick(window.get(), Qt::Key_Return);
            EXPECT_EQ(pressed.size(), 1) << where;
        }
    }
}

// The dialogs take the desktop's frame, with a title and no close box for the questions that must
// be answered; the windows drawn to a look of their own (strip, about, splash, pop-ups) have none.
TEST(WindowTour, dialogsHaveTheDesktopsFrameAndTheOthersNone) {
    const QStringList framed{u"archive"_s,        u"update"_s,       u"settings"_s,
                             u"settings-feeds"_s, u"default-news"_s, u"language"_s};
    const QStringList unclosable{u"default-news"_s, u"language"_s, u"settings"_s, u"settings-feeds"_s, u"update"_s};
    WindowTour tour(WindowTour::Language::English);
    for (const WindowTour::Stop& stop : WindowTour::stops()) {
        const std::unique_ptr<QWidget> window = stop.open(tour);
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_EQ(!flags.testFlag(Qt::FramelessWindowHint), framed.contains(stop.name)) << stop.name.toStdString();
        if (unclosable.contains(stop.name)) {
            EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << stop.name.toStdString();
            EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint)) << stop.name.toStdString();
            EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint)) << stop.name.toStdString();
        }
    }
}

} // namespace
} // namespace zavnews::test
