/*
 * Tests the welcome splash: its countdown, its two layouts and the first-run language question.
 * prepareToShow settles the language, either from the stored choice or by asking, and then shows
 * the splash and starts its timer. Each onSplashTimer tick moves the countdown on, and the tick
 * that shows zero hides the splash and calls the hand-off once. choice() reports the language and
 * the statuses the rest of the program starts with.
 */
#include "LanguageFixture.h"
#include "PictureBombs.h"
#include "lang/WelcomeSplash.h"

#include <QImage>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

class WelcomeSplashTest : public test::LanguageFolder {
protected:
    void SetUp() override {
        // The caption is stored with spaces around it and shows trimmed as "Starting in".
        storeLabels(u"english"_s, "en", {}, "<starting-quarranews-in>  Starting in  </starting-quarranews-in>");
    }

    // picture is the image path. The lambda stands in for the language dialog: it records the
    // folder it was asked in and returns the test's answer.
    std::unique_ptr<WelcomeSplash> splash(const QString& picture = {}) {
        auto result = std::make_unique<WelcomeSplash>(settings, prompter, crypt, dir(), picture,
                                                    [this](const QString& languagesDir) {
                                                        askedIn << languagesDir;
                                                        return answer;
                                                    });
        // Counts hand-offs, so a test can show it happens exactly once.
        result->setHandOff([this] { ++handOffs; });
        return result;
    }
    // The label text is the caption, a space and the remaining seconds.
    QString caption(const WelcomeSplash& s) const { return s.countdownLabel->text(); }

    LanguageAnswer answer;
    QStringList askedIn;
    int handOffs = 0;
};

TEST_F(WelcomeSplashTest, countsDownThreeTwoOneZeroThenHandsOverOnTheTickThatShowsZero) {
    settings.user.insert(u"SelectedLanguage"_s, u"english"_s);
    auto s = splash();
    s->prepareToShow();
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(s->splashTimer.isActive());
    // "3" shows before any tick has run.
    EXPECT_EQ(caption(*s), u"Starting in 3"_s) << "the number shows from the first frame";
    QStringList shown;
    // The first tick still shows 3, so four ticks cover three seconds, and the hand-off comes on
    // the fourth.
    for (int tick = 0; tick < 4; ++tick) {
        EXPECT_EQ(handOffs, 0) << tick;
        s->onSplashTimer();
        shown << caption(*s);
    }
    EXPECT_EQ(shown, (QStringList{u"Starting in 3"_s, u"Starting in 2"_s, u"Starting in 1"_s, u"Starting in 0"_s}));
    EXPECT_EQ(handOffs, 1);
    EXPECT_FALSE(s->isVisible());
    EXPECT_FALSE(s->splashTimer.isActive());
    // A stored language means the dialog is never asked.
    EXPECT_TRUE(askedIn.isEmpty());
    EXPECT_EQ(s->choice().languageStatus, QString());
    EXPECT_EQ(s->choice().currentLanguage, u"english"_s);
    EXPECT_TRUE(plainCopies().isEmpty());
}

TEST_F(WelcomeSplashTest, displaySecondsFromTheMachineSettingWithThreeForEmptyNonNumbersOrTooLong) {
    settings.user.insert(u"SelectedLanguage"_s, u"english"_s);
    // A server or hive cannot hold the splash over the desktop: past 30 s the default stands.
    const std::pair<QString, int> cases[] = {{QString(), 3},
                                             {u"5"_s, 5},
                                             {u" 1 "_s, 1},
                                             {u"0"_s, 0},
                                             {u"five"_s, 3},
                                             {u"2.5"_s, 3},
                                             {u"30"_s, 30},
                                             {u"31"_s, 3},
                                             {u"86400"_s, 3},
                                             {u"-1"_s, 3},
                                             {u"99999999999999999999"_s, 3}};
    // Each case sets the machine setting, makes a fresh splash and checks both the parsed value
    // and the hand-off. Whitespace is trimmed, 0 to 30 are accepted, and anything else falls back
    // to 3.
    for (const auto& [value, expected] : cases) {
        settings.machine.insert(u"WelcomeImageDisplaySeconds"_s, value);
        handOffs = 0;
        auto s = splash();
        s->prepareToShow();
        EXPECT_EQ(s->displaySeconds(), expected) << value.toStdString();
        // expected + 1 ticks are needed, so even 0 seconds takes one tick.
        for (int tick = 0; tick <= expected; ++tick)
            s->onSplashTimer();
        EXPECT_EQ(handOffs, 1) << value.toStdString();
    }
}

TEST_F(WelcomeSplashTest, aClickOnTheSplashHandsOverAtOnce) {
    settings.user.insert(u"SelectedLanguage"_s, u"english"_s);
    settings.machine.insert(u"WelcomeImageDisplaySeconds"_s, u"30"_s);
    auto s = splash();
    s->prepareToShow();
    // One tick first, so the click lands in the middle of the countdown.
    s->onSplashTimer();
    QTest::mouseClick(s.get(), Qt::LeftButton);
    EXPECT_EQ(handOffs, 1);
    EXPECT_FALSE(s->isVisible());
    EXPECT_FALSE(s->splashTimer.isActive());
    // After the hand-over a click does nothing more.
    QTest::mouseClick(s.get(), Qt::LeftButton);
    EXPECT_EQ(handOffs, 1);
}

TEST_F(WelcomeSplashTest, withoutAPictureTheMakerLayoutWithAPictureItsSizePlusTheFrame) {
    settings.user.insert(u"SelectedLanguage"_s, u"english"_s);
    // The picture path names a file that does not exist yet, so the maker layout is used.
    auto plain = splash(dir() + u"welcome-image.jpg"_s);
    plain->prepareToShow();
    EXPECT_EQ(plain->size(), QSize(470, 360));
    EXPECT_TRUE(plain->productLabel->isVisible());
    EXPECT_EQ(plain->productSuffixLabel->pos(), QPoint(255, 61));
    EXPECT_EQ(plain->makerCompanyLabel->pos(), QPoint(127, 261));
    EXPECT_FALSE(plain->pictureLabel->isVisible());
    const QLabel* label = plain->countdownLabel;
    // The countdown is centred across the 470-pixel width and sits 5 pixels above the bottom edge.
    EXPECT_EQ(label->x(), (470 - label->width()) / 2);
    EXPECT_EQ(label->y(), 360 - label->height() - 5);

    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(dir() + u"welcome-image.jpg"_s, "JPG"));
    auto pictured = splash(dir() + u"welcome-image.jpg"_s);
    pictured->prepareToShow();
    // A 3-pixel frame on every side: 400 + 2 × 3 = 406 and 300 + 2 × 3 = 306, with the picture at
    // (3, 3).
    EXPECT_EQ(pictured->size(), QSize(406, 306));
    EXPECT_EQ(pictured->pictureLabel->geometry(), QRect(3, 3, 400, 300));
    EXPECT_FALSE(pictured->productLabel->isVisible());
}

TEST_F(WelcomeSplashTest, aPictureDeclaringMoreThanAScreenIsNotShown) {
    settings.user.insert(u"SelectedLanguage"_s, u"english"_s);
    // The JPEG only declares a 5600 × 5600 size, so the check must rely on the declared size
    // rather than on decoding.
    const QString bomb =
        test::writeFile(dir() + u"welcome-image.jpg"_s, test::jpegDeclaring(QSize(5600, 5600)));
    auto s = splash(bomb);
    s->prepareToShow();
    EXPECT_EQ(s->size(), QSize(470, 360)) << "the maker layout, not a splash larger than the screen";
    EXPECT_FALSE(s->pictureLabel->isVisible());
    EXPECT_TRUE(s->productLabel->isVisible());
}

TEST_F(WelcomeSplashTest, theFirstRunAsksAndStoresTheChoiceAtOnce) {
    answer = LanguageAnswer{u"english"_s, QString()};
    auto s = splash();
    s->prepareToShow();
    // With no stored language the asker is called once, with the languages folder.
    EXPECT_EQ(askedIn, QStringList{dir()});
    EXPECT_EQ(settings.user.value(u"SelectedLanguage"_s), u"english"_s);
    EXPECT_EQ(s->choice().currentLanguage, u"english"_s);
    // The caption comes from the chosen English file, not from the default.
    EXPECT_EQ(s->splashCaption(), u"Starting in"_s);
}

TEST_F(WelcomeSplashTest, aFirstChoiceWhoseFileDoesNotReadIsNotStored) {
    storeGarbage(u"broken"_s);
    answer = LanguageAnswer{u"broken"_s, QString()};
    auto s = splash();
    s->prepareToShow();
    EXPECT_EQ(s->choice().languageStatus, u"Corrupted"_s);
    EXPECT_TRUE(s->choice().useBuiltInLabels());
    // The choice stays empty, so the next start asks again.
    EXPECT_TRUE(settings.user.value(u"SelectedLanguage"_s).isEmpty()) << "the next start asks again";
}

TEST_F(WelcomeSplashTest, aFirstRunWithoutAListRunsInEnglishAndAsksAgainNextTime) {
    answer = LanguageAnswer{QString(), u"NotFound"_s};
    auto s = splash();
    s->prepareToShow();
    // The key is written with an empty value, yet the second splash below still asks: an empty
    // value does not count as a choice.
    EXPECT_TRUE(settings.user.contains(u"SelectedLanguage"_s));
    EXPECT_EQ(settings.user.value(u"SelectedLanguage"_s), QString());
    EXPECT_TRUE(s->choice().useBuiltInLabels());
    EXPECT_EQ(s->choice().listStatus, u"NotFound"_s);
    EXPECT_EQ(s->splashCaption(), WelcomeSplash::defaultCaption());
    // A missing list is not reported to the user.
    EXPECT_TRUE(prompter.informed.isEmpty());
    auto next = splash();
    next->prepareToShow();
    EXPECT_EQ(askedIn.size(), 2);
}

TEST_F(WelcomeSplashTest, aMissingOrUnreadableLanguageFileIsReportedAndFallsBackToEnglish) {
    struct Case {
        QString file;
        QString notFoundMessage;
        QString corruptMessage;
        QString status;
        QStringList told;
    };
    storeGarbage(u"broken"_s);
    // The messages are the ones stored from the last language used. An empty not-found message
    // tells nothing. An empty corrupt message falls back to the built-in English text.
    const Case cases[] = {
        {u"gone"_s, u"ملف اللغة غير موجود"_s, QString(), u"NotFound"_s, {u"ملف اللغة غير موجود"_s}},
        {u"gone"_s, QString(), QString(), u"NotFound"_s, {}},
        {u"broken"_s, QString(), u"ملف اللغة تالف"_s, u"Corrupted"_s, {u"ملف اللغة تالف"_s}},
        {u"broken"_s, QString(), QString(), u"Corrupted"_s, {u"Language File Corrupted"_s}},
    };
    // Each pass overwrites the three settings, so no case depends on the one before.
    for (const Case& c : cases) {
        settings.user.insert(u"SelectedLanguage"_s, c.file);
        settings.user.insert(u"MsgLangFileNotExist"_s, c.notFoundMessage);
        settings.user.insert(u"MsgLangFileCorrupt"_s, c.corruptMessage);
        prompter.informed.clear();
        auto s = splash();
        s->prepareToShow();
        EXPECT_EQ(s->choice().languageStatus, c.status) << c.file.toStdString();
        EXPECT_TRUE(s->choice().useBuiltInLabels());
        EXPECT_EQ(prompter.informed, c.told) << c.file.toStdString();
        EXPECT_EQ(s->splashCaption(), WelcomeSplash::defaultCaption());
    }
    EXPECT_TRUE(plainCopies().isEmpty());
}

TEST_F(WelcomeSplashTest, aLanguageFileWithoutTheCaptionShowsOnlyTheNumber) {
    storeLabels(u"bare"_s, "b");
    settings.user.insert(u"SelectedLanguage"_s, u"bare"_s);
    auto s = splash();
    s->prepareToShow();
    s->onSplashTimer();
    // With no caption key the text is an empty caption, the space and the number.
    EXPECT_EQ(caption(*s), u" 3"_s);
}

} // namespace
