/*
 * Builds the headline description balloon: a fixed-size translucent window whose black panel holds
 * plain-text labels for the heading, description and publication date, plus a drawn drop sign. The
 * caller calls applyEdge, which masks the window to the outline for that edge and moves the panel,
 * and fills the texts with setTexts. Mouse input passes through the window.
 */
#include "HeadlinePopup.h"

#include "PopupRules.h"
#include "platform/Log.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

QFont tahoma(int pixels, bool bold) {
    QFont font(u"Tahoma"_s);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Changes one palette role on a copy of the widget's palette and sets the copy back, so the other
// roles are kept.
void colour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

// The small drop sign at the balloon's corner.
QPixmap dropPicture() {
    QPixmap pixmap(28, 28);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x3a, 0x6e, 0xa5));
    painter.drawEllipse(QRectF(4, 4, 20, 20));
    painter.setBrush(Qt::white);
    // Draws a white downward triangle on the blue disc.
    painter.drawPolygon(QPolygonF({QPointF(9, 11), QPointF(19, 11), QPointF(14, 18)}));
    return pixmap;
}

} // namespace

HeadlinePopup::HeadlinePopup(QWidget* parent) : PopupWindow(u"QuarraNews description"_s, lcTicker, parent) {
    // Both the attribute and the window flag are set, so pointer input goes through the balloon
    // instead of being taken by it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWindowFlag(Qt::WindowTransparentForInput);
    setFixedSize(kWidth, kHeight);
    setWindowOpacity(kOpacity);

    descriptionPanel = new QFrame(this);
    descriptionPanel->setObjectName(u"descriptionPanel"_s);
    descriptionPanel->setGeometry(0, 24, 353, 89);
    descriptionPanel->setAutoFillBackground(true);
    colour(descriptionPanel, QPalette::Window, Qt::black);

    headingLabel = new QLabel(descriptionPanel);
    headingLabel->setObjectName(u"Heading"_s);
    headingLabel->move(8, 1);
    headingLabel->setFont(tahoma(11, true));
    headingLabel->setAutoFillBackground(true);
    colour(headingLabel, QPalette::Window, Qt::black);
    colour(headingLabel, QPalette::WindowText, Qt::yellow);

    descriptionLabel = new QLabel(descriptionPanel);
    descriptionLabel->setObjectName(u"Description"_s);
    // Only the description has a fixed box: it wraps inside 257 by 41 pixels, and longer text does
    // not enlarge it.
    descriptionLabel->setGeometry(8, 24, 257, 41);
    descriptionLabel->setWordWrap(true);
    descriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    descriptionLabel->setFont(tahoma(11, false));
    descriptionLabel->setTextFormat(Qt::PlainText);
    colour(descriptionLabel, QPalette::WindowText, Qt::white);

    dateLabel = new QLabel(descriptionPanel);
    dateLabel->setObjectName(u"PubDate"_s);
    dateLabel->move(10, 69);
    dateLabel->setFont(tahoma(9, false));
    dateLabel->setTextFormat(Qt::PlainText);
    colour(dateLabel, QPalette::WindowText, QColor(0xc0, 0xc0, 0xc0));

    // A label showing the pixmap; it has no click handling of its own.
    dropButton = new QLabel(descriptionPanel);
    dropButton->setObjectName(u"dropButton"_s);
    dropButton->setGeometry(264, 56, 28, 28);
    dropButton->setPixmap(dropPicture());

    headingLabel->setTextFormat(Qt::PlainText);
}

void HeadlinePopup::applyEdge(const QString& dockedEdge) {
    const QRegion outline = descriptionOutline(dockedEdge);
    // An empty outline leaves the whole rectangle visible instead of masking everything away.
    if (outline.isEmpty())
        clearMask();
    else
        setMask(outline);
    // For "Down" the panel sits 4 pixels from the top; for any other edge it sits 24 pixels down.
    descriptionPanel->move(0, dockedEdge == u"Down"_s ? 4 : 24);
}

void HeadlinePopup::setTexts(const QString& heading, const QString& description, const QString& pubDate) {
    headingLabel->setText(heading);
    // The heading and date have no fixed size, so adjustSize fits each label to its new text; the
    // description keeps its fixed box.
    headingLabel->adjustSize();
    descriptionLabel->setText(description);
    dateLabel->setText(pubDate);
    dateLabel->adjustSize();
}

} // namespace zavnews
