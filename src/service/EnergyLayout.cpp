#include "EnergyLayout.h"

namespace zavnews {

EnergyLayout planEnergyLayout(QSize top, QSize meter, QSize bottom, QSize loadingLabel) {
    // A missing top or bottom picture takes no height.
    const QSize topSize = top.isValid() ? top : QSize(0, 0);
    const QSize bottomSize = bottom.isValid() ? bottom : QSize(0, 0);
    const bool loading = !meter.isValid() || meter.isEmpty();
    const QSize middle = loading ? loadingLabel : meter;

    EnergyLayout layout;
    layout.window = QSize(middle.width() + 20, topSize.height() + middle.height() + bottomSize.height() + 30);
    const int w = layout.window.width();
    layout.top = QRect(QPoint((w - topSize.width()) / 2, 10), topSize);
    const int middleTop = layout.top.bottom() + 1 + 5;
    if (loading) {
        // In the meter's place, centred across the window, between the frame pictures.
        layout.loading = QRect(QPoint((w - middle.width()) / 2, middleTop), middle);
    } else {
        layout.meter = QRect(QPoint(10, middleTop), middle);
    }
    layout.bottom = QRect(QPoint((w - bottomSize.width()) / 2, middleTop + middle.height() + 5), bottomSize);
    return layout;
}

} // namespace zavnews
