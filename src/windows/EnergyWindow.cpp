/*
 * Shows three pictures stacked in a rounded popup. fillAndShow loads each file and hands the
 * picture sizes and the loading label's size to planEnergyLayout. It then places the labels at the
 * planned rectangles, sizes the window and masks it to a rounded outline. A meter picture that
 * cannot be loaded is replaced by the loading text. A left-button release on the meter opens the
 * link set with setWebsiteLink, and leaving the window hides it unless pointerInside still holds.
 */
#include "EnergyWindow.h"

#include "core/PictureDecoder.h"
#include "platform/Log.h"
#include "platform/Shell.h"
#include "service/EnergyLayout.h"
#include "ticker/PopupRules.h"

#include <QFile>
#include <QLabel>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// A picture that is missing or does not read is treated alike: nothing to show.
QPixmap load(const QString& path) {
    // A missing file returns before decoding, so the warning below is logged only for a file that
    // exists but does not decode.
    if (path.isEmpty() || !QFile::exists(path))
        return {};
    const DecodedPicture decoded = PictureDecoder::decode(path, PictureUse::Window, PictureFormat::Content);
    if (decoded.image.isNull()) {
        qCWarning(lcService) << "energy window: cannot read" << path << "-" << decoded.problem;
        return {};
    }
    return QPixmap::fromImage(decoded.image);
}

} // namespace

EnergyWindow::EnergyWindow(Shell& shell, QWidget* parent)
    : PopupWindow(u"QuarraNews energy meter"_s, lcService, parent), m_shell(shell) {
    resize(kFirstSize);
    topPicture = new QLabel(this);
    topPicture->setObjectName(u"topPicture"_s);
    meterPicture = new QLabel(this);
    meterPicture->setObjectName(u"meterPicture"_s);
    meterPicture->setCursor(Qt::PointingHandCursor);
    // The window watches the meter's events so that eventFilter can turn a left-button release
    // into opening the website link.
    meterPicture->installEventFilter(this);
    bottomPicture = new QLabel(this);
    bottomPicture->setObjectName(u"bottomPicture"_s);
    loadingLabel = new QLabel(u"Loading..."_s, this);
    loadingLabel->setObjectName(u"loadingLabel"_s);
    QFont font(u"Tahoma"_s);
    font.setPixelSize(11);
    loadingLabel->setFont(font);
    loadingLabel->setStyleSheet(u"color: white;"_s);
    loadingLabel->adjustSize();
    loadingLabel->hide();
}

void EnergyWindow::fillAndShow(const Files& files) {
    // Clearing first drops the previous showing's pictures before the new files are read.
    topPicture->clear();
    meterPicture->clear();
    bottomPicture->clear();
    const QPixmap top = load(files.top);
    const QPixmap meter = load(files.meter);
    const QPixmap bottom = load(files.bottom);
    loadingLabel->adjustSize();
    // A picture that did not load is passed as an invalid QSize rather than the null pixmap's
    // size.
    const EnergyLayout layout =
        planEnergyLayout(top.isNull() ? QSize() : top.size(), meter.isNull() ? QSize() : meter.size(),
                         bottom.isNull() ? QSize() : bottom.size(), loadingLabel->size());
    topPicture->setPixmap(top);
    topPicture->setGeometry(layout.top);
    bottomPicture->setPixmap(bottom);
    bottomPicture->setGeometry(layout.bottom);
    if (meter.isNull()) {
        meterPicture->hide();
        loadingLabel->setGeometry(layout.loading);
        loadingLabel->show();
    } else {
        meterPicture->setPixmap(meter);
        meterPicture->setGeometry(layout.meter);
        meterPicture->show();
        loadingLabel->hide();
    }
    resize(layout.window);
    // The outline is built from width() and height(), so it has to follow resize to match the new
    // size.
    setMask(roundedOutline(width(), height(), 20));
    show();
}

void EnergyWindow::leaveEvent(QEvent* event) {
    PopupWindow::leaveEvent(event);
    if (!pointerInside())
        hide();
}

bool EnergyWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == meterPicture && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !m_link.isEmpty()) {
        m_shell.openServerAddress(m_link);
    }
    return PopupWindow::eventFilter(watched, event);
}

} // namespace zavnews
