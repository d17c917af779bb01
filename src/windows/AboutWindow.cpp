#include "AboutWindow.h"

#include "core/PictureDecoder.h"
#include "platform/Log.h"
#include "platform/Shell.h"
#include "service/AboutLayout.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {
const QColor kFrameGreen(0, 0x80, 0); // colour value 32768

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
      closeLink(topLineLabel(this, u"closeLink"_s, content.closeCaption)),
      productLabel(makerLabel(this, u"productLabel"_s, u"zavnews"_s, 48, true)),
      productSuffixLabel(makerLabel(this, u"productSuffixLabel"_s, u"news ticker"_s, 16, false)),
      makerCompanyLabel(makerLabel(this, u"makerCompanyLabel"_s, u"The zavnews developers"_s, 16, false)),
      m_shell(shell),
      m_webAddress(content.webAddress) {
    setObjectName(u"AboutWindow"_s);
    setWindowTitle(u"About QuarraNews"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    // The strip is a tool window: closing this one must not end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    pictureLabel->setObjectName(u"pictureLabel"_s);
    pictureLabel->hide();
    pictureLabel->installEventFilter(this);
    for (QLabel* link : {webSiteLink, closeLink}) {
        link->installEventFilter(this);
        setLinkHover(link, false);
    }
    if (!loadPicture(content.picturePath))
        showTextLayout();
    layoutTopLine();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool AboutWindow::loadPicture(const QString& path) {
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
    pictureLabel->lower();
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
    for (QLabel* label : {webSiteLink, versionLabel, closeLink})
        label->adjustSize();
    const AboutLayout::TopLine line = AboutLayout::topLine(width(), webSiteLink->width(), closeLink->width());
    webSiteLink->move(line.webSite);
    versionLabel->move(line.version);
    closeLink->move(line.close);
    for (QLabel* label : {webSiteLink, versionLabel, closeLink})
        label->raise();
}

void AboutWindow::setLinkHover(QLabel* link, bool on) {
    QFont font = link->font();
    font.setUnderline(on);
    link->setFont(font);
    link->setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (label == webSiteLink || label == closeLink) {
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
            return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AboutWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The window manager moves it where it can; otherwise it follows the pointer.
    if (QWindow* window = windowHandle(); window && window->startSystemMove())
        return;
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void AboutWindow::mouseMoveEvent(QMouseEvent* event) {
    unsetCursor();
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_dragOffset);
}

void AboutWindow::mouseReleaseEvent(QMouseEvent*) { m_dragging = false; }

void AboutWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    QPen pen(kFrameGreen, 3);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}

void AboutWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    qCInfo(lcService) << "about window shown" << size() << (m_showsPicture ? "with the picture" : "with the text layout");
}

void AboutWindow::closeEvent(QCloseEvent* event) {
    qCInfo(lcService) << "about window closed";
    Q_EMIT closed();
    event->accept();
}

} // namespace zavnews
