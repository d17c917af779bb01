/*
 * An expanded-ad popup that shows one ad's picture, a drawn placeholder or a movie, with a caption
 * line. fillFrom gathers the ad, the images directory, the docked edge and the measured sizes into
 * ExpandedFillInput, lets planExpandedFill choose the view and geometry, and applies the result.
 * The address for a click is kept in the hidden Link label. Leaving the window hides it and stops
 * the movie unless the pointer is still inside or back on its ad, and then scrolling resumes.
 * setOutline reshapes the mask after each change of size.
 */
#include "TfrmExp.h"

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
    // A 120x90 dark tile with a grey frame, a zigzag line and a circle; fillFrom passes its size
    // as placeholderSize.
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
    // Any problem text is logged, even when an image was decoded; the caller checks for a null
    // image on its own.
    if (!decoded.problem.isEmpty())
        qCWarning(lcService) << "expanded view:" << path << decoded.problem;
    return decoded.image;
}

} // namespace

TfrmExp::TfrmExp(Shell& shell, Context context, QWidget* parent)
    : PopupWindow(u"QuarraNews expanded ad"_s, lcService, parent), m_shell(shell), m_context(std::move(context)) {
    resize(420, 260);

    lblSubExpText = new QLabel(this);
    lblSubExpText->setObjectName(u"lblSubExpText"_s);
    QFont caption(u"Tahoma"_s);
    caption.setPixelSize(11);
    caption.setBold(true);
    lblSubExpText->setFont(caption);
    lblSubExpText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblSubExpText->setTextFormat(Qt::PlainText);
    lblSubExpText->setStyleSheet(u"color: aqua; background: transparent;"_s);

    imgSubExp = new QLabel(this);
    imgSubExp->setObjectName(u"imgSubExp"_s);
    imgSubExp->setCursor(Qt::PointingHandCursor);
    imgSubExp->installEventFilter(this);

    shkFlash = new MoviePlayer(this);
    shkFlash->setObjectName(u"shkFlash"_s);
    shkFlash->hide();

    imgNoImage = new QLabel(this);
    imgNoImage->setObjectName(u"imgNoImage"_s);
    imgNoImage->setPixmap(noImagePicture());
    imgNoImage->adjustSize();
    imgNoImage->hide();

    Link = new QLabel(this);
    Link->setObjectName(u"Link"_s);
    // eventFilter opens this text on a click, so clearing it turns the click off.
    Link->setTextFormat(Qt::PlainText); // holds the service's address, even while hidden
    Link->hide();

    // Shapes the mask for the first 420x260 size.
    setOutline();
}

void TfrmExp::stopAdMovie() { shkFlash->stopOperation(); }

void TfrmExp::hideAndStop() {
    hide();
    stopAdMovie();
}

// Besides hiding and stopping, reset shapes the outline again for the current size.
void TfrmExp::reset() {
    hideAndStop();
    setOutline();
}

void TfrmExp::setOutline() {
    const QRegion outline = bubbleOutline(m_context.dockedEdge(), width(), height());
    // An empty outline removes the mask, so the whole rectangle shows.
    if (outline.isEmpty())
        clearMask();
    else
        setMask(outline);
}

void TfrmExp::fillFrom(const AdItem& ad) {
    ExpandedFillInput in;
    in.ad = ad;
    in.imagesDir = m_context.imagesDir();
    in.dockedEdge = m_context.dockedEdge();
    in.captionHeight = QFontMetrics(lblSubExpText->font()).height();
    in.placeholderSize = imgNoImage->pixmap().size();
    const QString file = expandedViewFile(ad, in.imagesDir);
    QImage picture;
    in.fileExists = QFile::exists(file);
    // A name containing ".swf" anywhere is not decoded here; its pictureSize stays unset.
    if (in.fileExists && !file.contains(u".swf"_s)) {
        picture = readPicture(file);
        // A file that does not read as a picture shows the placeholder like a missing one.
        if (picture.isNull()) {
            qCWarning(lcService) << "expanded view: cannot read" << file;
            in.fileExists = false;
        }
        in.pictureSize = picture.size();
    }
    const ExpandedFill fill = planExpandedFill(in);

    switch (fill.view) {
    case ExpandedFill::View::Picture:
    case ExpandedFill::View::Placeholder: {
        // The Picture view uses the decoded image; the Placeholder view reuses the pixmap drawn in
        // the constructor.
        const QPixmap shown = fill.view == ExpandedFill::View::Picture ? QPixmap::fromImage(picture)
                                                                        : imgNoImage->pixmap();
        // Stops and hides any movie from an earlier ad, so it does not keep playing under the
        // picture.
        stopAdMovie();
        shkFlash->hide();
        imgSubExp->setScaledContents(fill.stretch);
        imgSubExp->setPixmap(shown);
        imgSubExp->setGeometry(QRect(fill.contentPos, fill.contentSize));
        Link->setText(fill.link);
        imgSubExp->setToolTip(plainToolTip(fill.hint));
        imgSubExp->show();
        break;
    }
    case ExpandedFill::View::Movie:
        imgSubExp->clear();
        imgSubExp->hide();
        stopAdMovie();
        shkFlash->setBGColor(QString());
        shkFlash->setGeometry(QRect(fill.contentPos, fill.contentSize));
        // Cleared so that an earlier ad's address cannot be opened while the movie shows.
        Link->clear();
        shkFlash->setMovie(file);
        shkFlash->Play();
        shkFlash->show();
        break;
    // Unchanged keeps the current content, but the caption, size and outline are still updated
    // below.
    case ExpandedFill::View::Unchanged:
        break;
    }
    // An invalid size from the plan keeps the current window size.
    if (fill.windowSize.isValid())
        resize(fill.windowSize);
    // The caption spans the whole window width at the measured font height.
    lblSubExpText->setGeometry(fill.captionLeft, fill.captionTop, width(), in.captionHeight);
    lblSubExpText->setText(ad.subexpText);
    lblSubExpText->show();
    // Rebuilt after the resize, because the outline depends on width and height.
    setOutline();
    show();
}

void TfrmExp::leaveEvent(QEvent* event) {
    PopupWindow::leaveEvent(event);
    // Both callbacks are optional and are tested before they are called.
    if (pointerInside() || (m_context.backOnItsAd && m_context.backOnItsAd(QCursor::pos())))
        return;
    hideAndStop();
    if (m_context.resumeScrolling)
        m_context.resumeScrolling();
}

bool TfrmExp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgSubExp && event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        // The release must fall inside the picture, so a press that is dragged off the picture and
        // released outside opens nothing.
        if (release->button() == Qt::LeftButton && imgSubExp->rect().contains(release->position().toPoint()) &&
            !Link->text().isEmpty()) {
            m_shell.openServerAddress(Link->text());
        }
    }
    return PopupWindow::eventFilter(watched, event);
}

} // namespace zavnews
