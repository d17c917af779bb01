// Every window in English and in Arabic: each text fits the room its widget gives it, and the
// keys close what they should. With ZAVNEWS_SHOTS_DIR set, keeps a picture of each window.
#include "WindowTour.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zavnews::test {
namespace {

constexpr WindowTour::Language kLanguages[] = {WindowTour::Language::English, WindowTour::Language::Arabic};

TEST(WindowTour, everyTextFitsItsRoomInEveryLanguage) {
    const QString shots = qEnvironmentVariable("ZAVNEWS_SHOTS_DIR");
    for (const WindowTour::Language language : kLanguages) {
        for (const WindowTour::Stop& stop : WindowTour::stops()) {
            WindowTour tour(language);
            const std::unique_ptr<QWidget> window = stop.open(tour);
            ASSERT_TRUE(window->isVisible()) << stop.name.toStdString();
            QApplication::processEvents();
            const QString where = stop.name + u" in "_s + WindowTour::languageName(language);
            EXPECT_EQ(clippedTexts(*window), QStringList()) << where.toStdString();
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
            if (stop.escape == WindowTour::Escape::NeverFocused) {
                EXPECT_EQ(window->focusPolicy(), Qt::NoFocus) << where;
                EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating)) << where;
                continue;
            }
            QTest::keyClick(window.get(), Qt::Key_Escape);
            EXPECT_EQ(window->isVisible(), stop.escape == WindowTour::Escape::Stays) << where;
        }
    }
}

} // namespace
} // namespace zavnews::test
