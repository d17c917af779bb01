/*
 * A frameless, always-on-top popup whose life runs through two string states. showAt sets
 * flashState to "IsShowing" and fades in, and the finished fade-in starts a one-second display
 * timer. After displaySeconds ticks the popup closes. The first close, from the timer or any
 * caller, becomes a fade-out from the current opacity with flashState "Closed". When that fade
 * finishes, closeState becomes "Completed", faded is emitted and the second close is accepted,
 * deleting the window. The title and message labels react to hover and clicks through the event
 * filter, and OK only emits okClicked.
 */
#include "FlashNewsPopup.h"

#include "platform/Log.h"
#include "platform/Shell.h"
#include "service/FlashRules.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {
const QColor kBackground(0x69, 0x69, 0x69); // dim grey
const QString kTitleColour = u"white"_s;
const QString kMessageColour = u"yellow"_s;
const QString kHoverColour = u"blue"_s;

// The hover state decides the underline; the caller chooses the colour.
QString labelStyle(const QString& colour, bool underline) {
    return u"color: %1; text-decoration: %2;"_s.arg(colour, underline ? u"underline"_s : u"none"_s);
}
} // namespace

FlashNewsPopup::FlashNewsPopup(const Content& content, Shell& shell, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      titleLabel(new QLabel(this)),
      messageLabel(new QLabel(this)),
      okButton(new QPushButton(this)),
      m_shell(shell),
      m_link(content.link),
      m_displaySeconds(content.displaySeconds),
      m_fadeIn(new QPropertyAnimation(this, "windowOpacity", this)),
      m_fadeOut(new QPropertyAnimation(this, "windowOpacity", this)) {
    setObjectName(u"FlashNewsPopup"_s);
    setWindowTitle(u"QuarraNews flash news"_s);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // An accepted close deletes the window, which is what nulls a QPointer held to it.
    setAttribute(Qt::WA_DeleteOnClose);
    // The strip is a tool window: closing this one must not end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(FlashRules::kPopupSize);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);

    QFont titleFont(u"Tahoma"_s);
    titleFont.setBold(true);
    titleFont.setPixelSize(12);
    titleLabel->setObjectName(u"titleLabel"_s);
    titleLabel->setFont(titleFont);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setGeometry(4, 3, width() - 8, 16);
    // The window's size is fixed: a longer title is cut with an ellipsis and shown whole as a tip.
    const QString title = QFontMetrics(titleFont).elidedText(content.title, Qt::ElideRight, titleLabel->width());
    titleLabel->setText(title);
    if (title != content.title)
        titleLabel->setToolTip(content.title);
    QFont messageFont(u"Tahoma"_s);
    messageFont.setPixelSize(11);
    messageLabel->setObjectName(u"messageLabel"_s);
    messageLabel->setFont(messageFont);
    messageLabel->setWordWrap(true);
    messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A fixed 165 by 38 box; word wrap spreads the message over lines, and text past the box is
    // cut off by the label's bounds.
    messageLabel->setGeometry(6, 22, 165, 38);
    messageLabel->setText(content.message);
    for (QLabel* label : {titleLabel, messageLabel}) {
        label->setCursor(Qt::PointingHandCursor);
        // Plain text keeps any markup in the title or message from being rendered.
        label->setTextFormat(Qt::PlainText);
        label->installEventFilter(this);
        // Starts each label in its resting colour without underline.
        setHover(label, false);
    }
    okButton->setObjectName(u"okButton"_s);
    okButton->setFlat(true);
    okButton->setFocusPolicy(Qt::NoFocus);
    okButton->setText(content.okCaption);
    okButton->setStyleSheet(u"color: white; border: 1px solid white; padding: 0 3px;"_s);
    // At least the usual 26 pixels, wider when the caption needs it; in the corner where reading ends.
    const int okWidth = qMax(26, okButton->fontMetrics().horizontalAdvance(content.okCaption) + 10);
    // In right-to-left layouts the button sits 4 pixels from the left edge; otherwise its right
    // side is 4 pixels from the right edge.
    const int okLeft = layoutDirection() == Qt::RightToLeft ? 4 : width() - 4 - okWidth;
    okButton->setGeometry(okLeft, height() - 22, okWidth, 18);
    // OK only emits; closing is left to whoever listens.
    connect(okButton, &QPushButton::clicked, this, [this] { Q_EMIT okClicked(); });

    for (QPropertyAnimation* fade : {m_fadeIn, m_fadeOut})
        fade->setDuration(FlashRules::kFadeMs);
    m_fadeIn->setStartValue(0.0);
    m_fadeIn->setEndValue(1.0);
    m_fadeOut->setStartValue(1.0);
    m_fadeOut->setEndValue(0.0);
    connect(m_fadeIn, &QPropertyAnimation::finished, this, &FlashNewsPopup::fadeInDone);
    connect(m_fadeOut, &QPropertyAnimation::finished, this, &FlashNewsPopup::fadeOutDone);
    // Each timeout adds one tick, so displaySeconds counts whole seconds after the fade-in.
    displayTimer.setInterval(1000);
    connect(&displayTimer, &QTimer::timeout, this, &FlashNewsPopup::onDisplayTimer);
}

void FlashNewsPopup::showAt(const QPoint& position) {
    move(position);
    setWindowOpacity(0.0);
    m_flashState = u"IsShowing"_s;
    show();
    qCInfo(lcService) << "flash news popup shown at" << position;
    // Opacity was set to 0 before show so the window does not appear at full opacity before the
    // fade starts.
    m_fadeIn->start();
}

void FlashNewsPopup::fadeInDone() {
    // The timer starts only if no close has come since showAt.
    if (m_flashState == u"IsShowing"_s)
        displayTimer.start();
}

void FlashNewsPopup::onDisplayTimer() {
    ++m_ticks;
    // With displaySeconds 5 the fifth tick closes; a value of 0 or less closes on the first tick.
    if (m_ticks >= m_displaySeconds) {
        displayTimer.stop();
        close();
    }
}

void FlashNewsPopup::closeEvent(QCloseEvent* event) {
    if (m_closeState == u"Completed"_s) {
        qCInfo(lcService) << "flash news popup closed";
        event->accept();
        return;
    }
    // The first close becomes the fade-out; the window closes for good when it has faded.
    event->ignore();
    // Further closes during the fade are ignored without restarting it.
    if (m_flashState == u"Closed"_s)
        return;
    m_flashState = u"Closed"_s;
    displayTimer.stop();
    m_fadeIn->stop();
    // Starting from the current opacity avoids a jump when the close interrupts the fade-in: at
    // 0.4 the fade-out runs from 0.4 to 0.
    m_fadeOut->setStartValue(windowOpacity());
    m_fadeOut->start();
}

void FlashNewsPopup::fadeOutDone() {
    m_closeState = u"Completed"_s;
    Q_EMIT faded();
    // This second close passes the "Completed" check and is accepted.
    close();
}

void FlashNewsPopup::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::white);
    // Shrinking the rectangle by one pixel keeps the right and bottom lines of the white frame
    // inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool FlashNewsPopup::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    // qobject_cast gives null for objects that are not labels, and null matches neither label.
    if (label == titleLabel || label == messageLabel) {
        switch (event->type()) {
        case QEvent::Enter: setHover(label, true); break;
        case QEvent::Leave: setHover(label, false); break;
        // A release of any mouse button opens the links.
        case QEvent::MouseButtonRelease: openLinks(); break;
        default: break;
        }
    }
    // Events are never consumed, so the labels still receive them.
    return QWidget::eventFilter(watched, event);
}

void FlashNewsPopup::setHover(QLabel* label, bool on) {
    const QString rest = label == titleLabel ? kTitleColour : kMessageColour;
    label->setStyleSheet(labelStyle(on ? kHoverColour : rest, on));
}

void FlashNewsPopup::openLinks() {
    qsizetype dropped = 0;
    // splitLinks reports how many addresses it left out: with 5 named and 3 kept, the warning
    // shows 5, 3 and 2.
    const QStringList links = FlashRules::splitLinks(m_link, &dropped);
    if (dropped > 0)
        qCWarning(lcService) << "flash news names" << links.size() + dropped << "links: only the first"
                             << links.size() << "are opened," << dropped << "dropped";
    for (const QString& link : links) {
        qCInfo(lcService) << "flash news link opened:" << link;
        m_shell.openServerAddress(link);
    }
}

} // namespace zavnews
