/*
 * A flash-news popup: a frameless, always-on-top tool window that never takes focus, showing a
 * title, a message and an OK button on a grey panel with a white border. showAt fades it in, and
 * if it is still showing when the fade-in ends, Timer3 counts whole seconds and closes it after
 * the display time. Each close is first turned into a fade-out. Only once fadeOutDone has marked
 * the close as completed is a close accepted, and WA_DeleteOnClose then disposes of the window.
 * The state strings m_flashState and m_closeState carry this sequence between the handlers. A
 * release over either label opens the content's links through the Shell.
 */
#include "frmFlash.h"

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

QString labelStyle(const QString& colour, bool underline) {
    return u"color: %1; text-decoration: %2;"_s.arg(colour, underline ? u"underline"_s : u"none"_s);
}
} // namespace

// Only the link and the display time are kept from the content; the texts go straight into the
// labels.
frmFlash::frmFlash(const Content& content, Shell& shell, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      lblFlashTitle(new QLabel(this)),
      lblFlashMessage(new QLabel(this)),
      cmdStatusOk(new QPushButton(this)),
      m_shell(shell),
      m_link(content.link),
      m_displaySeconds(content.displaySeconds),
      m_fadeIn(new QPropertyAnimation(this, "windowOpacity", this)),
      m_fadeOut(new QPropertyAnimation(this, "windowOpacity", this)) {
    setObjectName(u"frmFlash"_s);
    setWindowTitle(u"QuarraNews flash news"_s);
    setAttribute(Qt::WA_ShowWithoutActivating);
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
    lblFlashTitle->setObjectName(u"lblFlashTitle"_s);
    lblFlashTitle->setFont(titleFont);
    lblFlashTitle->setAlignment(Qt::AlignCenter);
    // The labels and the button are placed from width() and height(), so setFixedSize above must
    // come first.
    lblFlashTitle->setGeometry(4, 3, width() - 8, 16);
    lblFlashTitle->setText(content.title);
    QFont messageFont(u"Tahoma"_s);
    messageFont.setPixelSize(11);
    lblFlashMessage->setObjectName(u"lblFlashMessage"_s);
    lblFlashMessage->setFont(messageFont);
    lblFlashMessage->setWordWrap(true);
    lblFlashMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblFlashMessage->setGeometry(6, 22, 165, 38);
    lblFlashMessage->setText(content.message);
    for (QLabel* label : {lblFlashTitle, lblFlashMessage}) {
        label->setCursor(Qt::PointingHandCursor);
        // Plain text stops markup in the feed's title or message from being rendered.
        label->setTextFormat(Qt::PlainText);
        // Hover colours and clicks for both labels are handled in eventFilter.
        label->installEventFilter(this);
        setHover(label, false);
    }
    cmdStatusOk->setObjectName(u"cmdStatusOk"_s);
    cmdStatusOk->setFlat(true);
    cmdStatusOk->setFocusPolicy(Qt::NoFocus);
    cmdStatusOk->setText(content.okCaption);
    cmdStatusOk->setGeometry(width() - 30, height() - 22, 26, 18);
    cmdStatusOk->setStyleSheet(u"color: white; border: 1px solid white;"_s);
    // The popup only reports the click; what the OK button does is left to whatever receives
    // okClicked.
    connect(cmdStatusOk, &QPushButton::clicked, this, [this] { Q_EMIT okClicked(); });

    for (QPropertyAnimation* fade : {m_fadeIn, m_fadeOut})
        fade->setDuration(FlashRules::kFadeMs);
    m_fadeIn->setStartValue(0.0);
    m_fadeIn->setEndValue(1.0);
    m_fadeOut->setStartValue(1.0);
    m_fadeOut->setEndValue(0.0);
    connect(m_fadeIn, &QPropertyAnimation::finished, this, &frmFlash::fadeInDone);
    connect(m_fadeOut, &QPropertyAnimation::finished, this, &frmFlash::fadeOutDone);
    // Timer3 ticks once per second, and Timer3Timer counts those ticks against the display time.
    Timer3.setInterval(1000);
    connect(&Timer3, &QTimer::timeout, this, &frmFlash::Timer3Timer);
}

void frmFlash::showAt(const QPoint& position) {
    move(position);
    // Opacity is set to zero before show so the window does not appear at full opacity before the
    // fade-in starts.
    setWindowOpacity(0.0);
    m_flashState = u"IsShowing"_s;
    show();
    qCInfo(lcService) << "flash news popup shown at" << position;
    m_fadeIn->start();
}

void frmFlash::fadeInDone() {
    // A close during the fade-in sets the state to "Closed", so the countdown is not started after
    // that fade-in.
    if (m_flashState == u"IsShowing"_s)
        Timer3.start();
}

void frmFlash::Timer3Timer() {
    // Counting starts only after the fade-in. With a display time of 5, the fifth tick, about five
    // seconds after the fade-in ended, closes the popup. A display time of 0 or less closes it on
    // the first tick.
    ++m_ticks;
    if (m_ticks >= m_displaySeconds) {
        Timer3.stop();
        close();
    }
}

void frmFlash::closeEvent(QCloseEvent* event) {
    if (m_closeState == u"Completed"_s) {
        qCInfo(lcService) << "flash news popup closed";
        event->accept();
        return;
    }
    // The first close becomes the fade-out; the window closes for good when it has faded.
    event->ignore();
    // A second close while the popup is fading out is ignored, so the fade-out is not restarted.
    if (m_flashState == u"Closed"_s)
        return;
    m_flashState = u"Closed"_s;
    Timer3.stop();
    m_fadeIn->stop();
    // Starting from the current opacity lets a close during the fade-in fade down from where it
    // is, instead of jumping to full opacity first.
    m_fadeOut->setStartValue(windowOpacity());
    m_fadeOut->start();
}

void frmFlash::fadeOutDone() {
    // Completed must be set before close() so that closeEvent accepts this close; faded is emitted
    // while the window is still open.
    m_closeState = u"Completed"_s;
    Q_EMIT faded();
    close();
}

void frmFlash::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::white);
    // Shrinking the rectangle by one pixel keeps the right and bottom lines of the border inside
    // the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool frmFlash::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (label == lblFlashTitle || label == lblFlashMessage) {
        switch (event->type()) {
        case QEvent::Enter: setHover(label, true); break;
        case QEvent::Leave: setHover(label, false); break;
        // A release of any mouse button over either label opens the links.
        case QEvent::MouseButtonRelease: openLinks(); break;
        default: break;
        }
    }
    // The base filter still sees every event, so the labels keep their own handling.
    return QWidget::eventFilter(watched, event);
}

void frmFlash::setHover(QLabel* label, bool on) {
    // Hovering turns either label blue and underlined; on leave, each label returns to its own
    // colour.
    const QString rest = label == lblFlashTitle ? kTitleColour : kMessageColour;
    label->setStyleSheet(labelStyle(on ? kHoverColour : rest, on));
}

void frmFlash::openLinks() {
    qsizetype dropped = 0;
    // splitLinks returns the links to open and, through dropped, how many of the named links were
    // left out; the warning reports the sum of both.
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
