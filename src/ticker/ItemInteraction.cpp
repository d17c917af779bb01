/*
 * Routes pointer events on the ticker row's items to handlers chosen by item kind: headlines show
 * the description popup, pictures drive the expanded-ad bubble, and movies only pause the row.
 * Entering an item stops the row timer, and leaving resumes it, but only while the panel is
 * visible. The description popup is created on the first headline hover. The bubble comes from
 * StripPopups, and a single-shot timer hides a bubble when the pointer left its picture but never
 * reached the bubble. m_hoveredItemTag, m_hoveredItemIndex and m_onPicture carry the picture hover
 * between enter, move, leave and that check.
 */
#include "ItemInteraction.h"

#include "ExpandedAdView.h"
#include "ExpandedFill.h"
#include "HeadlinePopup.h"
#include "PopupRules.h"
#include "ScrollTimer.h"
#include "ShowAnnouncer.h"
#include "StripPopups.h"
#include "TickerPanel.h"
#include "platform/Log.h"
#include "platform/Shell.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

bool given(const QString& value) { return !value.isEmpty() && value != u"no"_s; }

} // namespace

ItemInteraction::ItemInteraction(TickerPanel& panel, ScrollTimer& rowTimer, const NewsList& news, const AdList& ads,
                                 Shell& shell, StripPopups& popups, InteractionContext context)
    : m_panel(panel), m_rowTimer(rowTimer), m_news(news), m_ads(ads), m_shell(shell), m_popups(popups),
      m_context(std::move(context)), m_pointer(panel, *this) {
    // After the pointer leaves a picture, it has kBubbleReachMs to get onto the bubble before
    // checkBubbleLeft hides it.
    m_bubbleLeftCheck.setSingleShot(true);
    m_bubbleLeftCheck.setInterval(kBubbleReachMs);
    QObject::connect(&m_bubbleLeftCheck, &QTimer::timeout, [this] { checkBubbleLeft(); });
}

ItemInteraction::~ItemInteraction() = default;

void ItemInteraction::itemEntered(const TickerItem& item, QPoint pointer) {
    qCDebug(lcTicker) << "pointer on item" << int(item.kind) << "tag" << item.tag << "at" << pointer;
    switch (item.kind) {
    // The row index from the pointer tracker decides what is highlighted, while the tag picks the
    // news item.
    case TickerItem::Kind::NewsLabel: headlineEnter(m_pointer.hoveredIndex(), item.tag, pointer); break;
    case TickerItem::Kind::FlashAd: movieEnter(); break;
    case TickerItem::Kind::AdPicture:
    case TickerItem::Kind::LogoPicture:
    case TickerItem::Kind::FramePicture:
        m_panel.setCursor(Qt::PointingHandCursor);
        pictureEnter(item.tag);
        break;
    }
}

void ItemInteraction::itemLeft(const TickerItem& item) {
    switch (item.kind) {
    case TickerItem::Kind::NewsLabel: headlineLeave(); break;
    case TickerItem::Kind::FlashAd: movieLeave(); break;
    case TickerItem::Kind::AdPicture:
    case TickerItem::Kind::LogoPicture:
    case TickerItem::Kind::FramePicture:
        m_panel.unsetCursor();
        pictureLeave();
        break;
    }
}

void ItemInteraction::itemMoved(const TickerItem& item, QPoint pointer) {
    // Frame pictures and movies get no move handling.
    if (item.kind == TickerItem::Kind::NewsLabel)
        headlineMove(pointer);
    else if (item.kind == TickerItem::Kind::AdPicture || item.kind == TickerItem::Kind::LogoPicture)
        pictureMove(item.tag, pointer);
}

void ItemInteraction::itemClicked(const TickerItem& item, QPoint) {
    if (item.kind == TickerItem::Kind::NewsLabel)
        headlineClick(item.tag);
    else if (item.kind == TickerItem::Kind::AdPicture || item.kind == TickerItem::Kind::LogoPicture)
        pictureClick(item.tag);
    // A movie plays on the press (the panel passes it on); a frame does nothing.
}

void ItemInteraction::rowRebuilt() {
    // The same tag in a new row is a new picture.
    m_hoveredItemTag.clear();
}

void ItemInteraction::openAddress(const QString& address) {
    // Opening an address also restarts the row, which the hover had stopped.
    m_shell.openServerAddress(address);
    resumeRow();
}

void ItemInteraction::resumeRow() {
    // The row may have been hidden meanwhile (closing, a failure display): it stays stopped then.
    if (m_panel.isVisible())
        m_rowTimer.start();
}

void ItemInteraction::hideDescription() {
    if (m_description && m_description->isVisible())
        m_description->hide();
}

void ItemInteraction::hidePopups() {
    // This hides the popups without resuming the row; the callers that stopped the row resume it
    // on leave.
    m_popups.hideEnergy();
    m_popups.hideClock();
    if (ExpandedAdView* view = m_popups.expandedView(false); view && view->isShowing())
        view->hideAndStop();
}

void ItemInteraction::placeDescription(QPoint pointer) {
    if (!m_description)
        return;
    const QRect strip = m_context.stripGeometry();
    const std::optional<QPoint> at =
        descriptionPopupTopLeft(m_context.dockedEdge(), strip.top(), pointer.x(), std::max(30, strip.height()));
    if (at)
        m_description->move(*at);
}

void ItemInteraction::headlineEnter(int itemIndex, int tag, QPoint pointer) {
    m_rowTimer.stop();
    m_panel.setCursor(Qt::PointingHandCursor);
    hidePopups();
    // The popup is created on first use and given the current edge at that point; later edge
    // changes go through applyEdge.
    if (!m_description) {
        m_description = std::make_unique<HeadlinePopup>();
        ShowAnnouncer::attach(m_description.get());
        m_description->applyEdge(m_context.dockedEdge());
    }
    m_panel.setHighlighted(itemIndex);
    // A tag outside the news list shows an empty item instead of failing.
    const NewsItem item = tag >= 0 && tag < m_news.newsItems.size() ? m_news.newsItems.at(tag) : NewsItem();
    // When the item has no source name, the site of the headline's address is shown.
    m_description->setTexts(item.source.isEmpty() ? siteOfAddress(headingAddress(item)) : item.source, item.description,
                            item.pubDate);
    placeDescription(pointer);
    // Showing the popup only when it is hidden leaves an already visible popup alone while its
    // texts and place change.
    if (m_description->isHidden())
        m_description->show();
}

void ItemInteraction::headlineMove(QPoint pointer) { placeDescription(pointer); }

void ItemInteraction::headlineLeave() {
    m_panel.unsetCursor();
    resumeRow();
    m_panel.setHighlighted(-1);
    hideDescription();
}

void ItemInteraction::headlineClick(int tag) {
    if (tag < 0 || tag >= m_news.newsItems.size())
        return;
    const NewsItem& item = m_news.newsItems.at(tag);
    // A redirect address is preferred over the plain link; with neither, nothing opens.
    if (!item.redirect.isEmpty())
        openAddress(item.redirect);
    else if (!item.link.isEmpty())
        openAddress(item.link);
}

void ItemInteraction::pictureEnter(int tag) {
    m_onPicture = true;
    m_bubbleLeftCheck.stop();
    const QString tagText = QString::number(tag);
    // Back from the bubble onto the picture whose view it shows.
    if (!m_rowTimer.isActive() && m_hoveredItemTag == tagText)
        return;
    // A newly entered picture has its tag recorded as the index; pictureMove compares against it
    // to decide when to refill the bubble.
    m_hoveredItemIndex = tag;
    m_hoveredItemTag = tagText;
    hideDescription();
    hidePopups();
    m_rowTimer.stop();
}

void ItemInteraction::pictureLeave() {
    m_onPicture = false;
    const ExpandedAdView* view = m_popups.expandedView(false);
    // A showing bubble resumes the row itself when the pointer leaves it; one the pointer never
    // reaches is hidden a moment later.
    if (!view || !view->isShowing())
        resumeRow();
    else
        m_bubbleLeftCheck.start();
}

void ItemInteraction::checkBubbleLeft() {
    m_bubbleLeftCheck.stop();
    ExpandedAdView* view = m_popups.expandedView(false);
    // The bubble stays if the pointer came back onto a picture or is over the bubble itself.
    if (!view || !view->isShowing() || m_onPicture || view->holdsPointer())
        return;
    view->hideAndStop();
    resumeRow();
}

void ItemInteraction::pictureMove(int tag, QPoint pointer) {
    const bool isAd = tag >= 0 && tag < m_ads.adItems.size();
    const AdItem ad = isAd ? m_ads.adItems.at(tag) : AdItem();
    // A picture that is not an ad, such as the logo with tag -1, or an ad without an expanded view
    // hides any bubble that is showing.
    if (!isAd || !hasExpandedView(ad)) {
        if (ExpandedAdView* view = m_popups.expandedView(false); view && view->isShowing())
            view->hideAndStop();
    } else {
        ExpandedAdView* view = m_popups.expandedView(true);
        // The bubble is refilled only on the first move over a newly entered picture, or when it
        // is hidden. Entering tag 3 sets the index to 3; the first move fills the bubble and sets
        // the index to 1003; later moves only place the bubble.
        if (m_hoveredItemIndex == tag || !view->isShowing())
            view->fillFrom(ad);
        const QRect strip = m_context.stripGeometry();
        const std::optional<QPoint> at = centredPopupTopLeft(m_context.dockedEdge(), strip.top(), pointer.x(),
                                                             view->windowSize(), std::max(30, strip.height()));
        if (at)
            view->placeAt(*at);
    }
    if (m_hoveredItemIndex < 1000)
        m_hoveredItemIndex = tag + 1000;
}

void ItemInteraction::pictureClick(int tag) {
    // Tag -1 is the logo, whose address comes from the context; "no" in any letter case means
    // there is none.
    if (tag == -1) {
        const QString link = m_context.logoLink ? m_context.logoLink() : QString();
        if (!link.isEmpty() && link.compare(u"no"_s, Qt::CaseInsensitive) != 0)
            openAddress(link);
        return;
    }
    if (tag < 0 || tag >= m_ads.adItems.size())
        return;
    const AdItem& ad = m_ads.adItems.at(tag);
    // The ad's redirect is preferred; otherwise the ad's description is opened as the address.
    if (given(ad.redirectAd))
        openAddress(ad.redirectAd);
    else if (given(ad.description))
        openAddress(ad.description);
}

// Unlike headlines and pictures, a movie does not change the cursor.
void ItemInteraction::movieEnter() {
    m_rowTimer.stop();
    hideDescription();
    hidePopups();
}

void ItemInteraction::movieLeave() { resumeRow(); }

void ItemInteraction::pointerOnTopBorder() { hideDescription(); }

void ItemInteraction::dismissPopups(bool energy, bool clock, bool expanded) {
    if (energy)
        m_popups.hideEnergy();
    if (clock)
        m_popups.hideClock();
    if (!expanded)
        return;
    // The row is resumed only when a bubble that was showing gets hidden; dismissing the energy or
    // clock popups leaves the row alone.
    if (ExpandedAdView* view = m_popups.expandedView(false); view && view->isShowing()) {
        view->hideAndStop();
        resumeRow();
    }
}

void ItemInteraction::applyEdge(const QString& dockedEdge) {
    if (!m_description)
        return;
    // The popup is hidden so it is not seen with the old outline; the next headline hover shows it
    // again.
    m_description->hide();
    m_description->applyEdge(dockedEdge);
}

} // namespace zavnews
