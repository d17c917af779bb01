/*
 * Checks that the progress panel lays out its message, count and countries labels in reading
 * order, each at least as wide as its text and inside the panel. It covers English with and
 * without countries, and Arabic right to left. Each case builds a fresh window, strip, labels and
 * ticker state, reports one finished download out of one expected, and measures the label geometry
 * against a pinned font.
 */
#include "app/strip/ProgressPanel.h"
#include "FakeSettingsStore.h"
#include "app/strip/StripControls.h"
#include "core/TickerState.h"
#include "lang/Labels.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// The progress panel's three texts in a pinned font, side by side in reading order, each as wide as
// its text, whatever the language makes of them.
TEST(ProgressPanel, theTextsStandSideBySideByTheirWidthsAndRightToLeftInArabic) {
    struct Case {
        const char* name;
        Qt::LayoutDirection direction;
        QString message; // empty: the panel's own "Downloaded From Server" text
        QString countries;
    };
    const Case cases[] = {
        {"english", Qt::LeftToRight, QString(), u"Jordan - Egypt"_s},
        {"english, no countries", Qt::LeftToRight, QString(), QString()},
        {"arabic", Qt::RightToLeft, u"تم التحميل من الخادم 1"_s, u"الأردن - مصر"_s},
    };
    // A fixed family and size make the widths measured below match the metrics the labels were
    // laid out with.
    QFont pinned(u"DejaVu Sans"_s);
    pinned.setPointSize(10);
    for (const Case& c : cases) {
        QApplication::setLayoutDirection(c.direction);
        QWidget window;
        window.resize(1000, 30);
        StripControls strip(&window);
        test::FakeSettingsStore settings;
        Labels labels;
        labels.loadDefaults(settings, {});
        TickerState state;
        state.serverIndex = u"1"_s;
        ProgressPanel panel(state, labels, strip, window);
        QLabel* const texts[] = {strip.downloadMessageLabel, strip.downloadStatusLabel, strip.serverCountriesLabel};
        // The fonts are set before the panel shows progress, so its layout works from these
        // metrics.
        for (QLabel* label : texts)
            label->setFont(pinned);
        strip.serverCountriesLabel->setText(c.countries);
        panel.addExpected(1);
        panel.countFinished();
        panel.showProgress();
        // The message is replaced after the progress is shown, so the panel is laid out again to
        // fit the new text.
        if (!c.message.isEmpty()) {
            strip.downloadMessageLabel->setText(c.message);
            panel.layoutProgressPanel();
        }
        // One download expected and one finished give the count text "1 / 1".
        EXPECT_EQ(strip.downloadStatusLabel->text(), u"1 / 1"_s) << c.name;

        const QFontMetrics metrics(pinned);
        const int panelWidth = strip.progressPanel->width();
        QList<QRect> shown;
        for (QLabel* label : texts) {
            // An empty text, such as the missing countries, takes no place in the order check.
            if (label->text().isEmpty())
                continue;
            EXPECT_GE(label->width(), metrics.horizontalAdvance(label->text())) << c.name;
            EXPECT_GE(label->x(), 0) << c.name;
            EXPECT_LE(label->geometry().right(), panelWidth - 1) << c.name;
            shown << label->geometry();
        }
        // Each text begins past the end of the one before it in reading order.
        for (qsizetype i = 1; i < shown.size(); ++i) {
            if (c.direction == Qt::LeftToRight)
                EXPECT_GT(shown[i].left(), shown[i - 1].right()) << c.name << " part " << i;
            else
                EXPECT_LT(shown[i].right(), shown[i - 1].left()) << c.name << " part " << i;
        }
        // The message sits 8 pixels in from the panel's leading edge. That is the left edge in
        // English and the right edge in Arabic, where right() is the last pixel, so the gap is
        // panelWidth - 1 - right().
        const QRect message = strip.downloadMessageLabel->geometry();
        if (c.direction == Qt::LeftToRight)
            EXPECT_EQ(message.left(), 8) << c.name;
        else
            EXPECT_EQ(panelWidth - 1 - message.right(), 8) << c.name;
    }
    // The layout direction is application-wide, so it is put back to left to right for the tests
    // that follow.
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

} // namespace
