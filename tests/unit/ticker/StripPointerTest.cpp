#include "TickerWindowFixture.h"
#include "app/strip/StripInteraction.h"
#include "windows/ServicePopups.h"
#include "windows/ClockWindow.h"
#include "windows/ExpandedAdWindow.h"
#include "ticker/ItemInteraction.h"
#include "ticker/HeadlinePopup.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>

#include <functional>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// The whole ticker window: the pointer over its row and its fixed controls.
class StripPointer : public test::TickerWindowFixture {
protected:
    void SetUp() override {
        test::TickerWindowFixture::SetUp();
        setHeadlines({u"First headline of the row"_s, u"Second"_s});
        state().news.newsItems[0].redirect = u"http://127.0.0.1/redirect/first.html"_s;
        state().categoryDirection = u"rtol"_s;
        ticker->buildLiveRow();
    }
    void send(QWidget* to, QEvent& event) { QCoreApplication::sendEvent(to, &event); }
    void restAt(QPoint at) {
        QEnterEvent enter{QPointF(at), QPointF(at), QPointF(panel().mapToGlobal(at))};
        send(&panel(), enter);
    }
    void moveOver(QWidget* control) {
        const QPoint at = control->rect().center();
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(at), QPointF(control->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        send(control, move);
    }
    // One tick of the row timer as its clock delivers it.
    void tick() { Q_EMIT ticker->m_rowTimer.timeout(); }
    ItemInteraction& items() { return ticker->interaction().items(); }
    bool descriptionShown() { return items().description() && items().description()->isVisible(); }
};

} // namespace

TEST_F(StripPointer, aHeadlineScrollingUnderARestingPointerStopsTheRowAtTheNextTick) {
    // The row starts beyond the right edge; the pointer rests near it.
    const QPoint resting(panel().width() - 20, 14);
    restAt(resting);
    EXPECT_TRUE(ticker->m_rowTimer.isActive());
    // 2 px a tick: the headline's first column reaches the pointer at this tick.
    const int expected = (panel().rowShift() - resting.x() + 1) / 2;
    int ticks = 0;
    while (ticker->m_rowTimer.isActive() && ticks < 2000) {
        tick();
        ++ticks;
    }
    EXPECT_FALSE(ticker->m_rowTimer.isActive());
    EXPECT_EQ(ticks, expected);
    ASSERT_TRUE(descriptionShown());
    EXPECT_EQ(panel().highlighted(), 0);

    // A click opens the tracking address and sets the row going; the headline moves on and counts
    // as left once it has passed.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(resting), QPointF(resting), QPointF(panel().mapToGlobal(resting)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    send(&panel(), press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(resting), QPointF(resting),
                        QPointF(panel().mapToGlobal(resting)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    send(&panel(), release);
    EXPECT_EQ(fake.shell.opened, QStringList{u"http://127.0.0.1/redirect/first.html"_s});
    EXPECT_TRUE(ticker->m_rowTimer.isActive());
    const int headlineWidth = items().pointer().hoveredIndex() >= 0 ? panel().items()[0].geometry.width() : 0;
    for (int i = 0; i < headlineWidth / 2 + 2 && ticker->m_rowTimer.isActive(); ++i)
        tick();
    EXPECT_FALSE(descriptionShown()) << "the headline scrolled away from the pointer";
}

TEST_F(StripPointer, movesOverTheFixedControlsCloseThePopups) {
    ticker->state().ads.adItems.clear();
    ServicePopups& popups = ticker->interaction().popups();
    // The clock, from the time label's entry point; the movie is shipped into the pictures folder.
    QFile clock(ticker->dirs().images + u"clock.swf"_s);
    ASSERT_TRUE(clock.open(QIODevice::WriteOnly));
    clock.write(QByteArray("FWS\x06\x19\x00\x00\x00\x80\x00\x05\x78\x00\x05\x00\x00\x0c\x01\x00\x00\x00", 21));
    clock.close();
    ticker->onTimeClicked();
    ASSERT_NE(popups.clock(), nullptr);
    EXPECT_TRUE(popups.clock()->isVisible());

    // The help button leaves the bubble alone and hides the clock.
    AdItem ad;
    ad.subexp = u"nothing.jpg"_s;
    popups.expandedView(true)->fillFrom(ad);
    ASSERT_TRUE(popups.exp()->isVisible());
    ticker->m_rowTimer.stop();
    moveOver(ticker->strip().helpButton);
    EXPECT_FALSE(popups.clock()->isVisible());
    EXPECT_TRUE(popups.exp()->isVisible());
    EXPECT_FALSE(ticker->m_rowTimer.isActive());

    // The pause button hides the bubble, empties it and resumes the row.
    moveOver(ticker->strip().pauseButton);
    EXPECT_FALSE(popups.exp()->isVisible());
    EXPECT_TRUE(ticker->m_rowTimer.isActive());

    // The top border hides the description.
    restAt(QPoint(panel().width() - 20, 14));
    for (int i = 0; i < 2000 && !descriptionShown(); ++i)
        tick();
    ASSERT_TRUE(descriptionShown());
    moveOver(ticker->strip().topBorder);
    EXPECT_FALSE(descriptionShown());
}

// Whatever hid the row while the pointer was on an item or in the bubble (the closing countdown, a
// failure display, the progress panel), leaving does not set a hidden row going.
TEST_F(StripPointer, leavingAnItemOrTheBubbleResumesTheRowOnlyWhileItIsShown) {
    ServicePopups& popups = ticker->interaction().popups();
    AdItem ad;
    ad.subexp = u"nothing.jpg"_s;
    const std::vector<std::pair<const char*, std::function<void()>>> leaves = {
        {"bubble", [&] {
             popups.expandedView(true)->fillFrom(ad);
             popups.exp()->move(300, 300);
             QCursor::setPos(900, 700);
             QEvent leaving(QEvent::Leave);
             send(popups.exp(), leaving);
             EXPECT_FALSE(popups.exp()->isVisible());
         }},
        {"headline", [&] { items().headlineLeave(); }},
        {"picture", [&] { items().pictureLeave(); }},
        {"movie", [&] { items().movieLeave(); }},
    };
    for (const auto& [name, leave] : leaves) {
        for (const bool rowShown : {true, false}) {
            panel().setVisible(rowShown);
            ticker->m_rowTimer.stop();
            leave();
            EXPECT_EQ(ticker->m_rowTimer.isActive(), rowShown) << name << (rowShown ? " shown" : " hidden");
        }
    }
}

TEST_F(StripPointer, theEnergyServiceIsNotOfferedFromTheDemo) {
    MoreServicesSection section;
    section.ministryOfEnergy = u"yes"_s;
    section.pathToMeter = u"http://127.0.0.1:1/meter.jpg"_s;
    section.refreshIntervalInMin = u"5"_s;
    EnergyService& energy = ticker->interaction().energy();
    energy.applyEnergySection(section);
    EXPECT_TRUE(energy.offered());
    EXPECT_TRUE(ticker->strip().servicesPanel->isVisibleTo(ticker.get()));
    ticker->offline().showDemo();
    EXPECT_FALSE(energy.offered());
    EXPECT_FALSE(energy.energyTimer.isActive());
    EXPECT_FALSE(ticker->strip().servicesPanel->isVisibleTo(ticker.get()));
}
