/*
 * Shows the frameless about window: black with a green frame, holding either a downloaded picture
 * or, when none can be shown, a text layout of product and maker labels. A top line holds the web
 * address, the version and a close control. AboutLayout gives every position; the chosen layout
 * fixes the window's size before the top line is spread over its width. One event filter makes the
 * web address and the close control act as links, with underline and hand cursor on hover and the
 * action on release. The window deletes itself when closed, emits closed() for its owner, and can
 * be dragged with the left button.
 */
#include "AboutWindow.h"

#include "core/PictureDecoder.h"
#include "platform/Log.h"
#include "platform/Shell.h"
#include "service/AboutLayout.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QPainter>
#include <QScreen>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {
const QColor kFrameGreen(0, 0x80, 0); // colour value 32768

// Bold 12-pixel Tahoma, white on black; plain text format keeps the web address from the content
// from ever being read as markup.
QLabel* topLineLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont font(u"Tahoma"_s);
    font.setBold(true);
    font.setPixelSize(12);
    label->setFont(font);
    label->setStyleSheet(u"color: white; background: black;"_s);
    label->adjustSize();
    return label;
}

// Looks like the other two words of the line, but is a button: it takes the focus and Space,
// Enter or a click press it. Its box is its text's size plus room for the focus outline.
QPushButton* closeButton(QWidget* parent, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(u"closeLink"_s);
    QFont font(u"Tahoma"_s);
    font.setBold(true);
    font.setPixelSize(12);
    button->setFont(font);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setStyleSheet(u"QPushButton { color: white; background: black; border: 1px solid black; padding: 0 2px; }"
                          "QPushButton:focus { border: 1px dotted white; }"_s);
    button->adjustSize();
    return button;
}

// Hidden at first: only showTextLayout() shows these labels. The underline flag also picks the
// serif face, which only the product name uses.
QLabel* makerLabel(QWidget* parent, const QString& name, const QString& text, int pixels, bool underline) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font(underline ? u"Times New Roman"_s : u"Tahoma"_s);
    font.setBold(true);
    font.setUnderline(underline);
    font.setPixelSize(pixels);
    label->setFont(font);
    label->setStyleSheet(u"color: white;"_s);
    label->adjustSize();
    label->hide();
    return label;
}
} // namespace

AboutWindow::AboutWindow(const Content& content, Shell& shell, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      pictureLabel(new QLabel(this)),
      webSiteLink(topLineLabel(this, u"webSiteLink"_s, content.webAddress)),
      versionLabel(topLineLabel(this, u"versionLabel"_s, u"1.0 Final"_s)),
      closeLink(closeButton(this, content.closeCaption)),
      productLabel(makerLabel(this, u"productLabel"_s, u"zavnews"_s, 48, true)),
      productSuffixLabel(makerLabel(this, u"productSuffixLabel"_s, u"news ticker"_s, 16, false)),
      makerCompanyLabel(makerLabel(this, u"makerCompanyLabel"_s, u"The zavnews developers"_s, 16, false)),
      m_shell(shell),
      m_webAddress(content.webAddress) {
    setObjectName(u"AboutWindow"_s);
    setWindowTitle(u"About QuarraNews"_s);
    // The window frees itself once closed, so no holder may use its pointer after closed().
    setAttribute(Qt::WA_DeleteOnClose);
    // The strip is a tool window: closing this one must not end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The black background fills behind the picture and the labels; paintEvent draws the frame
    // over it.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    pictureLabel->setObjectName(u"pictureLabel"_s);
    pictureLabel->hide();
    pictureLabel->installEventFilter(this);
    // Both link widgets start without underline and with the arrow cursor; the filter switches
    // this on Enter and Leave.
    for (QWidget* link : {static_cast<QWidget*>(webSiteLink), static_cast<QWidget*>(closeLink)}) {
        link->installEventFilter(this);
        setLinkHover(link, false);
    }
    connect(closeLink, &QPushButton::clicked, this, &QWidget::close);
    // A picture that loads sets the window's size, otherwise the text layout does. layoutTopLine()
    // has to come after, because it places the line by the width set here.
    if (!loadPicture(content.picturePath))
        showTextLayout();
    layoutTopLine();
    // Centred in the primary screen's free area; with no screen the window stays where Qt puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool AboutWindow::loadPicture(const QString& path) {
    // No path or no file means the text layout, and nothing is deleted.
    if (path.isEmpty() || !QFile::exists(path))
        return false;
    const DecodedPicture decoded = PictureDecoder::decode(path, PictureUse::Window);
    const QImage& picture = decoded.image;
    if (picture.isNull()) {
        // A picture that cannot be read is deleted, so the next configuration fetches it again.
        qCWarning(lcService) << "about picture" << path << "cannot be read:" << decoded.problem
                             << "- deleted";
        QFile::remove(path);
        return false;
    }
    pictureLabel->setPixmap(QPixmap::fromImage(picture));
    pictureLabel->setGeometry(QRect(AboutLayout::kPicturePos, picture.size()));
    pictureLabel->show();
    // lower() keeps the picture under the top-line labels, which layoutTopLine() also raises.
    pictureLabel->lower();
    // The window's size is derived from the picture's size by AboutLayout.
    setFixedSize(AboutLayout::windowSize(picture.size()));
    m_showsPicture = true;
    return true;
}

void AboutWindow::showTextLayout() {
    setFixedSize(AboutLayout::kTextLayoutSize);
    productLabel->move(AboutLayout::kMakerPos);
    productSuffixLabel->move(AboutLayout::kMakerSuffixPos);
    makerCompanyLabel->move(AboutLayout::kMakerCompanyPos);
    for (QLabel* label : {productLabel, productSuffixLabel, makerCompanyLabel})
        label->show();
}

void AboutWindow::layoutTopLine() {
    // Sizes are refreshed first, because topLine() places the items by the widths of the web
    // address and the close control.
    for (QWidget* label : {static_cast<QWidget*>(webSiteLink), static_cast<QWidget*>(versionLabel),
                           static_cast<QWidget*>(closeLink)})
        label->adjustSize();
    const AboutLayout::TopLine line = AboutLayout::topLine(width(), webSiteLink->width(), closeLink->width());
    webSiteLink->move(line.webSite);
    versionLabel->move(line.version);
    closeLink->move(line.close);
    for (QWidget* label : {static_cast<QWidget*>(webSiteLink), static_cast<QWidget*>(versionLabel),
                           static_cast<QWidget*>(closeLink)})
        label->raise();
}

void AboutWindow::setLinkHover(QWidget* link, bool on) {
    // Only the underline changes; the copied font keeps its face and size.
    QFont font = link->font();
    font.setUnderline(on);
    link->setFont(font);
    link->setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QWidget*>(watched);
    // Only the two link widgets are handled; events for any other widget, the picture label
    // included, go to the base filter.
    if (label && (label == webSiteLink || label == closeLink)) {
        switch (event->type()) {
        case QEvent::Enter: setLinkHover(label, true); break;
        case QEvent::Leave: setLinkHover(label, false); break;
        case QEvent::MouseButtonRelease:
            if (label == webSiteLink) {
                qCInfo(lcService) << "web address opened:" << m_webAddress;
                m_shell.openServerAddress(m_webAddress);
            } else {
                close();
            }
            // Consuming the release keeps the button from reacting to it too, so a mouse click
            // closes the window here, once; Space on the focused button still reaches clicked().
            return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AboutWindow::mousePressEvent(QMouseEvent* event) {
    // Only the left button drags.
    if (event->button() != Qt::LeftButton)
        return;
    // The window manager moves it where it can; otherwise it follows the pointer.
    if (QWindow* window = windowHandle(); window && window->startSystemMove())
        return;
    // Fallback drag: the offset from the frame's corner keeps the grabbed point under the pointer.
    // A press at 110,60 on a window at 100,50 gives 10,10.
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void AboutWindow::mouseMoveEvent(QMouseEvent* event) {
    unsetCursor();
    // Moves only while the left button is still held, so a release missed outside the window does
    // not leave it stuck to the pointer.
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_dragOffset);
}

// Ends the fallback drag whatever button is released.
void AboutWindow::mouseReleaseEvent(QMouseEvent*) { m_dragging = false; }

void AboutWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    QPen pen(kFrameGreen, 3);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    // A 3-pixel pen is centred on its path, so the rect inset by 1.5 puts the stroke over exactly
    // the outer three pixels; mitre joins keep the corners square.
    painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    // Escape, Return and Enter all close the window; every other key goes to the base class.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter: close(); return;
    default: QWidget::keyPressEvent(event);
    }
}

void AboutWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus moves to the close control on each show, so it can be pressed from the keyboard at
    // once.
    closeLink->setFocus(Qt::OtherFocusReason);
    qCInfo(lcService) << "about window shown" << size() << (m_showsPicture ? "with the picture" : "with the text layout");
}

void AboutWindow::closeEvent(QCloseEvent* event) {
    qCInfo(lcService) << "about window closed";
    // closed() is emitted before the close is accepted; the window is deleted after the close
    // completes.
    Q_EMIT closed();
    event->accept();
}

} // namespace zavnews
