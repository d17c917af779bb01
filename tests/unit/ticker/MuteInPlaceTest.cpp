// Mute words chosen in the settings dialog take the row on screen at once, in place.
#include "TickerWindowFixture.h"
#include "app/commands/TickerAccess.h"
#include "app/dialogs/TickerDialogs.h"
#include "desktop/HeadlinesMenu.h"
#include "desktop/ReadingSettingsPanel.h"
#include "desktop/SettingsDialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPlainTextEdit>

#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

const QString kRain = u"Rain in the north"_s;
const QString kCup = u"Cup final tonight"_s;
const QString kVote = u"الانْتِخَابَاتُ البلدية غدًا"_s; // with its vowel marks
const QString kMarkets = u"Markets calm"_s;

class MuteInPlace : public test::TickerWindowFixture {
protected:
    void SetUp() override {
        TickerWindowFixture::SetUp();
        setHeadlines({kRain, kCup, kVote, kMarkets});
        ticker->buildDemoRow();
        ASSERT_EQ(row(), (QStringList{kRain, kCup, kVote, kMarkets}));
    }
    // The headlines of the row, left to right.
    QStringList row() {
        std::vector<TickerItem> labels;
        std::copy_if(items().begin(), items().end(), std::back_inserter(labels),
                     [](const TickerItem& item) { return item.kind == TickerItem::Kind::NewsLabel; });
        std::sort(labels.begin(), labels.end(),
                  [](const TickerItem& a, const TickerItem& b) { return a.geometry.left() < b.geometry.left(); });
        QStringList titles;
        for (const TickerItem& item : labels)
            titles << item.text;
        return titles;
    }
    // Where a headline begins on screen, relative to the view's left edge.
    int onScreen(const QString& title) {
        for (const TickerItem& item : items()) {
            if (item.kind == TickerItem::Kind::NewsLabel && item.text == title)
                return panel().rowShift() + item.geometry.left();
        }
        ADD_FAILURE() << "not in the row: " << title.toStdString();
        return INT_MIN;
    }
    // Puts a headline's left edge at `x` from the view's left edge.
    void scrollTo(const QString& title, int x) { panel().setLeft(panel().left() + x - onScreen(title)); }
    // The titles the Headlines menu lists when it opens.
    QStringList headlinesMenu() {
        QMenu* menu = ticker->access().headlinesMenu().menu();
        Q_EMIT menu->aboutToShow();
        QStringList titles;
        for (QAction* action : menu->actions())
            titles << action->toolTip();
        return titles;
    }
    void chooseMuteWords(const QString& words) {
        ticker->dialogs().openSettings();
        SettingsDialog* dialog = ticker->dialogs().settingsWindow();
        ASSERT_NE(dialog, nullptr);
        dialog->readingPanel->muteWordsEdit->setPlainText(words);
        fake.prompter.answers = {true}; // "save the settings?"
        dialog->onOkClicked();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(ticker->dialogs().settingsWindowOpen());
    }
};

TEST_F(MuteInPlace, aMutedHeadlineLeavesTheRowAndTheMenuAtOnceAndTheReaderKeepsTheirPlace) {
    const struct {
        const char* name;
        QString words;
        QString atEdge;  // the headline the reader is at, put a little past the view's edge
        QString muted;   // the headline the words hide
        QString nextOne; // the headline that follows it in the row
    } cases[] = {
        // The headline being read goes: the next one begins at the edge, not half out of view.
        {"theOneBeingRead", u"cup"_s, kCup, kCup, kVote},
        // One further on goes: the one being read stays put and the row closes up behind it.
        {"oneFurtherOn", u"انتخابات"_s, kCup, kVote, kMarkets},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chooseMuteWords({});
        ASSERT_EQ(row().size(), 4);
        scrollTo(c.atEdge, -20);
        const int readAt = onScreen(c.atEdge);
        const int mutedAt = onScreen(c.muted);
        const int generation = panel().rowGeneration();

        chooseMuteWords(c.words);
        EXPECT_NE(panel().rowGeneration(), generation) << "the row on screen was made again";
        EXPECT_FALSE(row().contains(c.muted));
        EXPECT_EQ(row().size(), 3);
        EXPECT_FALSE(headlinesMenu().contains(c.muted));
        EXPECT_TRUE(headlinesMenu().contains(c.nextOne));
        if (c.muted == c.atEdge) {
            EXPECT_EQ(onScreen(c.nextOne), 0);
        } else {
            EXPECT_EQ(onScreen(c.atEdge), readAt);
            EXPECT_EQ(onScreen(c.nextOne), mutedAt);
        }

        // Without the words it is back, and the one being read has not moved.
        const int anchorAt = onScreen(c.muted == c.atEdge ? c.nextOne : c.atEdge);
        chooseMuteWords({});
        EXPECT_EQ(row(), (QStringList{kRain, kCup, kVote, kMarkets}));
        EXPECT_TRUE(headlinesMenu().contains(c.muted));
        EXPECT_EQ(onScreen(c.muted == c.atEdge ? c.nextOne : c.atEdge), anchorAt);
    }
}

TEST_F(MuteInPlace, aStoppedRowStaysStoppedAndSameWordsLeaveTheRowAlone) {
    ASSERT_TRUE(ticker->setPaused(true));
    chooseMuteWords(u"markets"_s);
    EXPECT_EQ(row(), (QStringList{kRain, kCup, kVote}));
    EXPECT_TRUE(state().modes.paused());
    EXPECT_FALSE(ticker->m_rowTimer.isActive());

    const int generation = panel().rowGeneration();
    chooseMuteWords(u"markets"_s);
    EXPECT_EQ(panel().rowGeneration(), generation);
}

TEST_F(MuteInPlace, aClosingTickerIsNotLaidOutAgain) {
    state().closeState = u"Closed"_s;
    const int generation = panel().rowGeneration();
    chooseMuteWords(u"rain"_s);
    EXPECT_EQ(panel().rowGeneration(), generation);
    EXPECT_EQ(row().size(), 4);
}

} // namespace
} // namespace zavnews
