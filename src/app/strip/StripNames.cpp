/*
 * Sets the accessible names of the strip window, its row and its controls, taken from the
 * interface labels, some of them through ExtraLabels. The accessibility factory is installed on
 * each call before any name is set. A control that has not been created is skipped.
 */
#include "StripNames.h"

#include "StripControls.h"
#include "lang/ExtraLabels.h"
#include "lang/Labels.h"
#include "ticker/StripAccessible.h"
#include "ticker/TickerPanel.h"

#include <QLabel>
#include <QToolButton>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace zavnews::StripNames {

void apply(QWidget& window, StripControls& strip, const Labels& labels) {
    StripAccessible::installFactory();
    const auto label = [&labels](const QString& key) { return labels.text(key); };
    const auto extra = [&labels](const QString& key) { return ExtraLabels::text(labels, key); };
    // Each pair names one widget; a name is looked up in either the plain labels or the extra
    // labels.
    const struct {
        QWidget* widget;
        QString name;
    } names[] = {
        {&window, extra(u"ticker"_s)},
        {strip.rowPanel, extra(u"headline-list"_s)},
        {strip.dropButton, extra(u"categories"_s)},
        {strip.backButton, extra(u"back"_s)},
        {strip.forwardButton, label(u"spd-right"_s)},
        {strip.upButton, label(u"spd-up"_s)},
        {strip.downButton, label(u"spd-down"_s)},
        {strip.pauseButton, label(u"spd-pause"_s)},
        {strip.refreshButton, label(u"refresh"_s)},
        {strip.helpButton, label(u"help"_s)},
        {strip.closeButton, label(u"close"_s)},
        {strip.timeLabel, extra(u"clock"_s)},
        {strip.onlineLamp, label(u"online"_s)},
        {strip.offlineLamp, label(u"no-internet"_s)},
        {strip.serverFailureLamp, label(u"server-unavailable"_s)},
    };
    // Null controls are passed over rather than dereferenced.
    for (const auto& [widget, name] : names) {
        if (widget)
            widget->setAccessibleName(name);
    }
}

} // namespace zavnews::StripNames
