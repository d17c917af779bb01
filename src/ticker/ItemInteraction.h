#pragma once

#include "RowPointer.h"
#include "feeds/AdItem.h"
#include "feeds/NewsItem.h"

#include <QRect>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace zavnews {

class ScrollTimer;
class Shell;
class StripPopups;
class HeadlinePopup;
class TickerPanel;

// What the pointer over the row reads of the strip around it.
struct InteractionContext {
    std::function<QString()> dockedEdge; // "Up", "Down" or another text for a floating strip
    std::function<QRect()> stripGeometry; // the strip window, in screen coordinates
    std::function<QString()> logoLink;   // the machine's `LogoLink`
};

// What the items of the row do under the pointer: a headline pauses the row and shows its
// description, an ad or logo pauses it and shows the ad's expanded view, a click opens the
// item's address; the popups beside the strip are closed as the pointer goes elsewhere.
class ItemInteraction : public RowPointer::Listener {
public:
    ItemInteraction(TickerPanel& panel, ScrollTimer& rowTimer, const NewsList& news, const AdList& ads, Shell& shell,
                    StripPopups& popups, InteractionContext context);
    ~ItemInteraction() override;

    // The row's clock calls this after every tick; pointer events reach it by themselves.
    void recheck() { m_pointer.recheck(); }
    RowPointer& pointer() { return m_pointer; }

    // Handlers of the item kinds; `pointer` is in screen coordinates.
    void headlineEnter(int itemIndex, int tag, QPoint pointer);
    void headlineMove(QPoint pointer);
    void headlineLeave();
    void headlineClick(int tag);
    void pictureEnter(int tag);
    void pictureLeave();
    void pictureMove(int tag, QPoint pointer);
    void pictureClick(int tag);
    void movieEnter();
    void movieLeave();

    // A moment after the pointer left an ad whose bubble shows: unless it is over the bubble or
    // back on the ad by then, the bubble hides and the row moves again. The moment lets the
    // pointer cross the strip between the ad and the bubble.
    void checkBubbleLeft();
    static constexpr int kBubbleReachMs = 350;

    // The pointer over the strip's top border or the auto-hide line.
    void pointerOnTopBorder();
    // The pointer over a fixed control of the strip: hides the windows asked for; hiding the
    // bubble resumes the row when it is shown.
    void dismissPopups(bool energy, bool clock, bool expanded);
    // Hides the energy window, the clock and the bubble (stopped).
    void hidePopups();
    void hideDescription();
    // The strip was docked at another edge: the popup is hidden and takes that edge's outline.
    void applyEdge(const QString& dockedEdge);

    // Null until the first headline hover.
    HeadlinePopup* description() const { return m_description.get(); }
    int hoveredItemIndex() const { return m_hoveredItemIndex; }
    const QString& hoveredItemTag() const { return m_hoveredItemTag; }

private:
    void itemEntered(const TickerItem& item, QPoint pointer) override;
    void itemLeft(const TickerItem& item) override;
    void itemMoved(const TickerItem& item, QPoint pointer) override;
    void itemClicked(const TickerItem& item, QPoint pointer) override;
    void rowRebuilt() override;

    void openAddress(const QString& address);
    void resumeRow();
    void placeDescription(QPoint pointer);

    TickerPanel& m_panel;
    ScrollTimer& m_rowTimer;
    const NewsList& m_news;
    const AdList& m_ads;
    Shell& m_shell;
    StripPopups& m_popups;
    InteractionContext m_context;
    std::unique_ptr<HeadlinePopup> m_description;
    int m_hoveredItemIndex = 1000;
    QString m_hoveredItemTag;
    bool m_onPicture = false;
    QTimer m_bubbleLeftCheck;
    RowPointer m_pointer;
};

} // namespace zavnews
