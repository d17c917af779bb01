/*
 * Shows an ad's expanded view beside the strip. fillFrom gathers the ad, the images folder, the
 * dock edge, the caption height and the placeholder size into an ExpandedFillInput.
 * planExpandedFill then chooses a picture, the drawn placeholder, a movie or no change, and that
 * choice is applied to the labels and the MoviePlayer. The address to open is kept as the hidden
 * linkLabel's text and read by the picture's event filter. The outline is rebuilt from the dock
 * edge and size after each fill and on reset.
 */
#include "ExpandedAdWindow.h"

#include "core/PictureDecoder.h"
#include "platform/Log.h"
#include "platform/PlainToolTip.h"
#include "platform/Shell.h"
#include "ticker/ExpandedFill.h"
#include "ticker/MoviePlayer.h"
#include "ticker/PopupRules.h"

#include <QCursor>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// The picture shown where an expanded view's file is missing.
QPixmap noImagePicture() {
    // Builds a 120 by 90 dark tile with a frame and a simple drawn landscape; its size is what
    // fillFrom passes as placeholderSize.
    QPixmap pixmap(120, 90);
    pixmap.fill(QColor(0x20, 0x20, 0x20));
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 2));
    painter.drawRect(QRect(1, 1, 117, 87));
    painter.drawLine(20, 70, 50, 35);
    painter.drawLine(50, 35, 70, 55);
    painter.drawLine(70, 55, 85, 42);
    painter.drawLine(85, 42, 100, 70);
    painter.drawEllipse(QPoint(88, 22), 7, 7);
    return pixmap;
}

QImage readPicture(const QString& path) {
    const DecodedPicture decoded = PictureDecoder::decode(path, PictureUse::Window, PictureFormat::Content);
    // A problem is logged even when an image came back; the image is returned as decoded and the
    // caller tests it for null.
    if (!decoded.problem.isEmpty())
        qCWarning(lcService) << "expanded view:" << path << decoded.problem;
    return decoded.image;
}

} // namespace

ExpandedAdWindow::ExpandedAdWindow(Shell& shell, Context context, QWidget* parent)
    : PopupWindow(u"QuarraNews expanded ad"_s, lcService, parent), m_shell(shell), m_context(std::move(context)) {
    resize(420, 260);

    textLabel = new QLabel(this);
    textLabel->setObjectName(u"textLabel"_s);
    QFont caption(u"Tahoma"_s);
    caption.setPixelSize(11);
    caption.setBold(true);
    textLabel->setFont(caption);
    textLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    textLabel->setTextFormat(Qt::PlainText);
    textLabel->setStyleSheet(u"color: aqua; background: transparent;"_s);

    pictureLabel = new QLabel(this);
    pictureLabel->setObjectName(u"pictureLabel"_s);
    pictureLabel->setCursor(Qt::PointingHandCursor);
    // Watched so that eventFilter can open the link on a release over the picture.
    pictureLabel->installEventFilter(this);

    adMovie = new MoviePlayer(this);
    adMovie->setObjectName(u"adMovie"_s);
    adMovie->hide();

    noImageLabel = new QLabel(this);
    noImageLabel->setObjectName(u"noImageLabel"_s);
    noImageLabel->setPixmap(noImagePicture());
    noImageLabel->adjustSize();
    // Never shown itself; it holds the placeholder pixmap that fillFrom measures and shows inside
    // pictureLabel.
    noImageLabel->hide();

    linkLabel = new QLabel(this);
    linkLabel->setObjectName(u"Link"_s);
    linkLabel->setTextFormat(Qt::PlainText); // holds the service's address, even while hidden
    linkLabel->hide();

    // Shapes the window for its first size and dock edge before any fill.
    setOutline();
}

void ExpandedAdWindow::stopAdMovie() { adMovie->stopOperation(); }

void ExpandedAdWindow::hideAndStop() {
    hide();
    stopAdMovie();
}

void ExpandedAdWindow::reset() {
    hideAndStop();
    setOutline();
}

void ExpandedAdWindow::setOutline() {
    const QRegion outline = bubbleOutline(m_context.dockedEdge(), width(), height());
    // An empty outline removes the mask, leaving the window rectangular.
    if (outline.isEmpty())
        clearMask();
    else
        setMask(outline);
}

void ExpandedAdWindow::fillFrom(const AdItem& ad) {
    ExpandedFillInput in;
    in.ad = ad;
    in.imagesDir = m_context.imagesDir();
    in.dockedEdge = m_context.dockedEdge();
    // The same height is used again below to size textLabel.
    in.captionHeight = QFontMetrics(textLabel->font()).height();
    in.placeholderSize = noImageLabel->pixmap().size();
    const QString file = expandedViewFile(ad, in.imagesDir);
    QImage picture;
    in.fileExists = QFile::exists(file);
    // Only files whose path lacks ".swf" are decoded here; such a path keeps fileExists as found
    // and gets no picture size.
    if (in.fileExists && !file.contains(u".swf"_s)) {
        picture = readPicture(file);
        // A file that does not read as a picture shows the placeholder like a missing one.
        if (picture.isNull()) {
            qCWarning(lcService) << "expanded view: cannot read" << file;
            in.fileExists = false;
        }
        // For an unreadable file this records the null image's empty size.
        in.pictureSize = picture.size();
    }
    const ExpandedFill fill = planExpandedFill(in);

    switch (fill.view) {
    case ExpandedFill::View::Picture:
    case ExpandedFill::View::Placeholder: {
        const QPixmap shown =
            fill.view == ExpandedFill::View::Picture ? QPixmap::fromImage(picture) : noImageLabel->pixmap();
        // A movie from an earlier fill is emptied and hidden before the picture takes its place.
        stopAdMovie();
        adMovie->hide();
        pictureLabel->setScaledContents(fill.stretch);
        pictureLabel->setPixmap(shown);
        pictureLabel->setGeometry(QRect(fill.contentPos, fill.contentSize));
        // An empty link here means a release over the picture opens nothing.
        linkLabel->setText(fill.link);
        pictureLabel->setToolTip(plainToolTip(fill.hint));
        pictureLabel->show();
        break;
    }
    case ExpandedFill::View::Movie:
        pictureLabel->clear();
        pictureLabel->hide();
        stopAdMovie();
        adMovie->setBGColor(QString());
        adMovie->setGeometry(QRect(fill.contentPos, fill.contentSize));
        // A movie view keeps no address, so the picture's release handler has nothing to open.
        linkLabel->clear();
        adMovie->setMovie(file);
        adMovie->Play();
        adMovie->show();
        break;
    // Keeps whatever content and link the last fill left.
    case ExpandedFill::View::Unchanged: break;
    }
    // An invalid size leaves the window at its current size.
    if (fill.windowSize.isValid())
        resize(fill.windowSize);
    textLabel->setGeometry(fill.captionLeft, fill.captionTop, width(), in.captionHeight);
    textLabel->setText(ad.subexpText);
    textLabel->show();
    // Reshaped after any resize, since the outline is computed from width() and height().
    setOutline();
    show();
}

void ExpandedAdWindow::leaveEvent(QEvent* event) {
    PopupWindow::leaveEvent(event);
    // Both Context hooks used here are optional and checked before they are called.
    if (pointerInside() || (m_context.backOnItsAd && m_context.backOnItsAd(QCursor::pos())))
        return;
    hideAndStop();
    if (m_context.resumeScrolling)
        m_context.resumeScrolling();
}

bool ExpandedAdWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pictureLabel && event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        // The release must land inside the picture, so pressing on it and dragging off opens
        // nothing.
        if (release->button() == Qt::LeftButton && pictureLabel->rect().contains(release->position().toPoint()) &&
            !linkLabel->text().isEmpty()) {
            m_shell.openServerAddress(linkLabel->text());
        }
    }
    return PopupWindow::eventFilter(watched, event);
}

} // namespace zavnews
