/*
 * Builds the headline description balloon: a click-through, semi-transparent, fixed-size window
 * whose black panel holds a yellow bold heading, a wrapped white description, a grey date and a
 * drawn drop sign. applyEdge shapes the window to the docked edge and shifts the panel inside it.
 * setTexts fills the labels.
 */
#include "TfrmDescription.h"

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

void colour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(role, c);
    w->setPalette(p);
}

// The small drop sign at the balloon's corner.
QPixmap dropPicture() {
    // 28×28, the same size as the label that shows it.
    QPixmap pixmap(28, 28);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x3a, 0x6e, 0xa5));
    painter.drawEllipse(QRectF(4, 4, 20, 20));
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF({QPointF(9, 11), QPointF(19, 11), QPointF(14, 18)}));
    return pixmap;
}

} // namespace

TfrmDescription::TfrmDescription(QWidget* parent)
    : PopupWindow(u"QuarraNews description"_s, lcTicker, parent) {
    // Both the widget and its window ignore input, so clicks and hovering pass to whatever lies
    // beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setWindowFlag(Qt::WindowTransparentForInput);
    setFixedSize(kWidth, kHeight);
    setWindowOpacity(kOpacity);

    pnlDescription = new QFrame(this);
    pnlDescription->setObjectName(u"pnlDescription"_s);
    pnlDescription->setGeometry(0, 24, 353, 89);
    pnlDescription->setAutoFillBackground(true);
    // Without auto-fill, the palette's Window colour would not be painted.
    colour(pnlDescription, QPalette::Window, Qt::black);

    Heading = new QLabel(pnlDescription);
    Heading->setObjectName(u"Heading"_s);
    Heading->move(8, 1);
    Heading->setFont(tahoma(11, true));
    Heading->setAutoFillBackground(true);
    colour(Heading, QPalette::Window, Qt::black);
    colour(Heading, QPalette::WindowText, Qt::yellow);

    Description = new QLabel(pnlDescription);
    Description->setObjectName(u"Description"_s);
    Description->setGeometry(8, 24, 257, 41);
    Description->setWordWrap(true);
    Description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Description->setFont(tahoma(11, false));
    // Plain text shows any markup in the feed's text as written.
    Description->setTextFormat(Qt::PlainText);
    colour(Description, QPalette::WindowText, Qt::white);

    PubDate = new QLabel(pnlDescription);
    PubDate->setObjectName(u"PubDate"_s);
    PubDate->move(10, 69);
    PubDate->setFont(tahoma(9, false));
    PubDate->setTextFormat(Qt::PlainText);
    colour(PubDate, QPalette::WindowText, QColor(0xc0, 0xc0, 0xc0));

    cmdDrop1 = new QLabel(pnlDescription);
    cmdDrop1->setObjectName(u"cmdDrop1"_s);
    cmdDrop1->setGeometry(264, 56, 28, 28);
    cmdDrop1->setPixmap(dropPicture());

    Heading->setTextFormat(Qt::PlainText);
}

void TfrmDescription::applyEdge(const QString& dockedEdge) {
    const QRegion outline = descriptionOutline(dockedEdge);
    // An empty outline removes the mask, so the whole rectangle shows.
    if (outline.isEmpty())
        clearMask();
    else
        setMask(outline);
    // The panel sits at 4 for "Down" and at 24, the constructor's position, for every other edge.
    pnlDescription->move(0, dockedEdge == u"Down"_s ? 4 : 24);
}

void TfrmDescription::setTexts(const QString& heading, const QString& description, const QString& pubDate) {
    Heading->setText(heading);
    // Heading and date were only moved, not given a size, so they resize to fit their text.
    // Description keeps its fixed box and wraps.
    Heading->adjustSize();
    Description->setText(description);
    PubDate->setText(pubDate);
    PubDate->adjustSize();
}

} // namespace zavnews
