/*
 * An energy-meter popup that stacks a top, a meter and a bottom picture, with a "Loading..." label
 * in the meter's place when that picture is absent. fillAndShow loads the three files, lets
 * planEnergyLayout place them, then resizes and masks the window before showing it. A left click
 * on the meter opens m_link through the shell, and leaving the window hides it.
 */
#include "TfrmEnergy.h"

#include "EnergyLayout.h"
#include "core/PictureDecoder.h"
#include "platform/Log.h"
#include "platform/Shell.h"
#include "ticker/PopupRules.h"

#include <QFile>
#include <QLabel>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// A picture that is missing or does not read is treated alike: nothing to show.
QPixmap load(const QString& path) {
    // An empty path returns before the file system is asked.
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

TfrmEnergy::TfrmEnergy(Shell& shell, QWidget* parent)
    : PopupWindow(u"QuarraNews energy meter"_s, lcService, parent), m_shell(shell) {
    resize(kFirstSize);
    imgTop = new QLabel(this);
    imgTop->setObjectName(u"imgTop"_s);
    imgEnergy = new QLabel(this);
    imgEnergy->setObjectName(u"imgEnergy"_s);
    imgEnergy->setCursor(Qt::PointingHandCursor);
    // The filter sends the meter's clicks to eventFilter.
    imgEnergy->installEventFilter(this);
    imgBottom = new QLabel(this);
    imgBottom->setObjectName(u"imgBottom"_s);
    lblLoading = new QLabel(u"Loading..."_s, this);
    lblLoading->setObjectName(u"lblLoading"_s);
    QFont font(u"Tahoma"_s);
    font.setPixelSize(11);
    lblLoading->setFont(font);
    lblLoading->setStyleSheet(u"color: white;"_s);
    lblLoading->adjustSize();
    lblLoading->hide();
}

void TfrmEnergy::fillAndShow(const Files& files) {
    // Cleared first, so a file that no longer loads does not leave the previous picture showing.
    imgTop->clear();
    imgEnergy->clear();
    imgBottom->clear();
    const QPixmap top = load(files.top);
    const QPixmap meter = load(files.meter);
    const QPixmap bottom = load(files.bottom);
    // Sized before planning, because the label's size is one of the layout's inputs.
    lblLoading->adjustSize();
    // A missing picture passes an invalid QSize, so the layout gets no size for it.
    const EnergyLayout layout = planEnergyLayout(top.isNull() ? QSize() : top.size(),
                                                 meter.isNull() ? QSize() : meter.size(),
                                                 bottom.isNull() ? QSize() : bottom.size(), lblLoading->size());
    imgTop->setPixmap(top);
    imgTop->setGeometry(layout.top);
    imgBottom->setPixmap(bottom);
    imgBottom->setGeometry(layout.bottom);
    if (meter.isNull()) {
        imgEnergy->hide();
        lblLoading->setGeometry(layout.loading);
        lblLoading->show();
    } else {
        imgEnergy->setPixmap(meter);
        imgEnergy->setGeometry(layout.meter);
        imgEnergy->show();
        lblLoading->hide();
    }
    resize(layout.window);
    // The mask is built after the resize, because it takes the new width and height.
    setMask(roundedOutline(width(), height(), 20));
    show();
}

void TfrmEnergy::leaveEvent(QEvent* event) {
    PopupWindow::leaveEvent(event);
    if (!pointerInside())
        hide();
}

bool TfrmEnergy::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgEnergy && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !m_link.isEmpty()) {
        m_shell.openServerAddress(m_link);
    }
    return PopupWindow::eventFilter(watched, event);
}

} // namespace zavnews
