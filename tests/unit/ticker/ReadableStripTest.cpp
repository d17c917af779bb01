#include "TickerWindowFixture.h"
#include "app/strip/ProgressPanel.h"
#include "desktop/ReadingSettings.h"
#include "desktop/SettingsDialog.h"
#include "ticker/HeadlineSteps.h"
#include "ticker/StripHeight.h"
#include "ticker/TickerLayout.h"

#include <QComboBox>

using namespace Qt::StringLiterals;
using namespace zavnews;
using Kind = TickerItem::Kind;

namespace {

class ReadableStrip : public test::TickerWindowFixture {
protected:
    void SetUp() override {
        TickerWindowFixture::SetUp();
        // Placing a strip of another height runs the event loop: the start-up that showing or
        // activating the window asks for is not for these tests.
        state().startupDone = true;
    }
    // The part of the window where the row is seen.
    QRect view() const {
        QWidget* viewport = ticker->strip().tickerViewport;
        return QRect(viewport->mapTo(ticker.get(), QPoint()), viewport->size());
    }
    // An item's rectangle in the window's coordinates.
    QRect onWindow(const TickerItem& item) { return item.geometry.translated(panel().left(), view().top()); }
};

} // namespace

// "Largest" in the settings dialog: every part of the strip takes the height its headlines need,
// live while the dialog previews it, and Cancel puts the strip back as it was.
TEST_F(ReadableStrip, largestMakesTheStripTallEnoughForItsHeadlinesAndCancelPutsItBack) {
    setHeadlines({u"Largest headline, Jypq \u00c9"_s,
                  u"\u0625\u0650\u0645\u0627\u0645\u064f \u0627\u0644\u0623\u062e\u0628\u0627\u0631\u0650"_s});
    state().categoryDirection = u"rtol"_s;
    ticker->buildLiveRow();
    ASSERT_EQ(ticker->height(), 30);

    fake.settings.user.insert(u"FontName"_s, u"DejaVu Sans"_s);
    fake.settings.user.insert(u"FontSize"_s, u"12"_s);
    ticker->dialogs().openSettings();
    SettingsDialog* dialog = ticker->dialogs().settingsWindow();
    ASSERT_NE(dialog, nullptr);
    dialog->fontSizeBox->setCurrentIndex(dialog->fontSizeBox->count() - 1);
    ASSERT_EQ(state().user.fontSize, u"15"_s);

    const int row = panel().rowHeight();
    EXPECT_EQ(row, 34);
    const QFontMetrics metrics(panel().labelFont());
    ASSERT_EQ(panel().labelFont().pointSize(), 15);
    EXPECT_GT(metrics.height(), 22) << "the font is the large one";
    for (const TickerItem& item : items()) {
        ASSERT_EQ(item.kind, Kind::NewsLabel);
        EXPECT_EQ(item.geometry.height(), row);
        EXPECT_LE(metrics.boundingRect(item.text).height(), row) << item.text.toStdString();
        EXPECT_EQ(item.geometry.width(), metrics.horizontalAdvance(item.text)) << "measured again in the new font";
    }
    EXPECT_EQ(view().height(), row) << "the row is seen whole";
    EXPECT_EQ(ticker->height(), row + 2) << "the window holds the row and its two border lines";
    StripControls& strip = ticker->strip();
    EXPECT_EQ(strip.bottomBorder->geometry().bottom(), ticker->height() - 1);
    EXPECT_EQ(strip.leftBorder->height(), row);
    for (QWidget* end : {static_cast<QWidget*>(strip.toolPanel), static_cast<QWidget*>(strip.menuPanel),
                         static_cast<QWidget*>(strip.dropPanel)})
        EXPECT_EQ(end->height(), row) << end->objectName().toStdString();
    EXPECT_TRUE(strip.dropPanel->rect().contains(strip.dropButton->geometry()));
    ticker->pipeline().progress().showProgress();
    EXPECT_EQ(strip.progressPanel->height(), row);

    dialog->onCancelClicked();
    EXPECT_EQ(panel().labelFont().pointSize(), 12);
    EXPECT_EQ(panel().rowHeight(), 28);
    EXPECT_EQ(view().height(), 28);
    EXPECT_EQ(ticker->height(), 30);
    EXPECT_EQ(strip.bottomBorder->geometry().top(), 29);
    for (const TickerItem& item : items())
        EXPECT_EQ(item.geometry.height(), 28);
}

// Pictures of the row grow with it and stay in its middle; a new layout keeps the height.
TEST_F(ReadableStrip, aTallerRowGrowsItsPicturesAndKeepsThemCentred) {
    picture(ticker->dirs().images + u"banner.bmp"_s, QSize(88, 28));
    addAd(1, u"http://s/ads/banner.bmp"_s);
    setHeadlines({u"Headline"_s});
    state().categoryDirection = u"rtol"_s;
    ticker->buildLiveRow();
    const auto ad = [this]() -> const TickerItem& {
        for (const TickerItem& item : items()) {
            if (item.kind == Kind::AdPicture)
                return item;
        }
        ADD_FAILURE() << "no ad on the row";
        return items().front();
    };
    EXPECT_EQ(ad().geometry, QRect(ad().geometry.left(), 0, 88, 28));

    state().user.fontSize = u"15"_s;
    ticker->reflowRow();
    const int row = panel().rowHeight();
    ASSERT_GT(row, 28);
    EXPECT_EQ(ad().geometry.height(), row);
    EXPECT_EQ(ad().geometry.top(), 0);
    EXPECT_EQ(ad().geometry.width(), rowPictureSize(QSize(88, 28), row).width());
    const int headlineRight = items().front().geometry.right();
    EXPECT_GE(ad().geometry.left(), headlineRight + 30) << "lined up again by the grown width";

    ticker->buildLiveRow();
    EXPECT_EQ(panel().rowHeight(), row);
    EXPECT_EQ(ad().geometry.height(), row);
}

// Reduced motion: the row stands, and each headline or ad is seen alone, English from the left,
// Arabic from the right, a picture in the middle.
TEST_F(ReadableStrip, underReducedMotionOnlyTheShownItemIsInTheView) {
    picture(ticker->dirs().images + u"banner.bmp"_s, QSize(88, 28));
    addAd(1, u"http://s/ads/banner.bmp"_s);
    const QString arabic = u"\u0639\u0646\u0648\u0627\u0646 \u062b\u0627\u0646"_s;
    setHeadlines({u"First headline"_s, arabic, u"Third"_s});
    state().categoryDirection = u"rtol"_s;
    ticker->buildLiveRow();
    state().modes.networkLost(); // the end of a pass only starts the row again
    ReadingSettings reading;
    reading.reducedMotion = true;
    ticker->applyReading(reading);

    const int ticksPerStep = HeadlineSteps::kStepMs / ticker->m_rowTimer.interval();
    QSet<QString> seen;
    for (int step = 0; step < 6; ++step) {
        for (int tick = 0; tick < (step == 0 ? 1 : ticksPerStep); ++tick)
            ticker->onRowTimer();
        const TickerItem* shown = nullptr;
        for (const TickerItem& item : items()) {
            if (!onWindow(item).intersects(view()))
                continue;
            EXPECT_EQ(shown, nullptr) << "a second item in view at step " << step << ": " << item.text.toStdString();
            shown = &item;
        }
        ASSERT_NE(shown, nullptr) << "nothing in view at step " << step;
        const QRect at = onWindow(*shown);
        if (shown->kind == Kind::AdPicture) {
            seen << u"ad"_s;
            EXPECT_LE(std::abs(at.center().x() - view().center().x()), 1) << "the ad in the middle";
        } else if (shown->text == arabic) {
            seen << shown->text;
            EXPECT_EQ(at.right(), view().right()) << "Arabic reads from the right";
        } else {
            seen << shown->text;
            EXPECT_EQ(at.left(), view().left()) << shown->text.toStdString();
        }
    }
    EXPECT_EQ(seen, (QSet<QString>{u"First headline"_s, arabic, u"Third"_s, u"ad"_s}));

    // A row laid out afresh under reduced motion leaves the strip's width between its items too.
    ticker->buildLiveRow();
    for (std::size_t i = 1; i < items().size(); ++i)
        EXPECT_GE(items()[i].geometry.left() - items()[i - 1].geometry.right() - 1, ticker->width()) << i;

    // Back to sliding, the items close up again.
    reading.reducedMotion = false;
    ticker->applyReading(reading);
    EXPECT_EQ(items()[1].geometry.left(), items()[0].geometry.right() + 1 + TickerLayout::kItemGap);
}
