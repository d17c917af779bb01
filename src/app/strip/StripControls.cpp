/*
 * Creates all the strip's widgets as children of the given window and keeps plain pointers to them
 * in public fields; Qt's parent tree owns them. Each widget gets the object name that the dark
 * skin's selectors use. The constructor only makes and groups the widgets. applyLayout later
 * places them from a StripLayoutResult, mirrored for right-to-left; applyHints sets the tooltips
 * from the given labels; and setBorderColor paints the four borders.
 */
#include "StripControls.h"

#include "StripIcons.h"
#include "desktop/StripLayout.h"
#include "lang/Labels.h"
#include "ticker/TickerPanel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

const QColor kIconColor(0xd8, 0xdd, 0xe6);

// Names the widget and returns it, so creating, naming and storing fit in one expression; these
// names are what the style sheet's # selectors match.
template <typename T>
T* named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// Every strip button is square, takes no keyboard focus on a click, and has its icon 6 pixels
// smaller than itself: size 20 gives a 14 by 14 icon with 3 pixels round it.
QToolButton* toolButton(QWidget* parent, const QString& name, StripIcons::Kind kind, int size) {
    auto* button = named(new QToolButton(parent), name);
    button->setIcon(StripIcons::icon(kind, kIconColor));
    button->setIconSize(QSize(size - 6, size - 6));
    button->setFixedSize(size, size);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Lamps start hidden and take no room in the tool panel's row until shown; at 10 by 10, the style
// sheet's 5px radius makes them round.
QLabel* lamp(QWidget* parent, const QString& name) {
    auto* label = named(new QLabel(parent), name);
    label->setFixedSize(10, 10);
    label->hide();
    return label;
}

// With autoFillBackground the frame paints its palette's Window colour, which is how the borders
// and the auto-hide line get theirs.
QFrame* line(QWidget* parent, const QString& name) {
    auto* frame = named(new QFrame(parent), name);
    frame->setAutoFillBackground(true);
    return frame;
}

} // namespace

StripControls::StripControls(QWidget* window) : m_window(window) {
    tickerViewport = named(new QWidget(window), u"tickerViewport"_s);
    // A starting size only; applyLayout gives the viewport its real place. As the row panel's
    // parent, the viewport clips the row to that place.
    tickerViewport->setGeometry(1, 1, 100, TickerPanel::kHeight);
    rowPanel = new TickerPanel(tickerViewport);
    // rowBackground is not a widget made here but the row panel's own background, so it is valid
    // only as long as rowPanel is.
    rowBackground = &rowPanel->background();

    dropPanel = named(new QFrame(window), u"dropPanel"_s);
    dropButton = toolButton(dropPanel, u"dropButton"_s, StripIcons::Kind::Drop, 28);

    menuPanel = named(new QFrame(window), u"menuPanel"_s);
    menuLabel = named(new QLabel(menuPanel), u"menuLabel"_s);
    menuLabel->setFixedHeight(28);

    invalidAddressLabel = named(new QLabel(window), u"invalidAddressLabel"_s);
    invalidAddressLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    toolPanel = named(new QFrame(window), u"toolPanel"_s);
    auto* tools = new QHBoxLayout(toolPanel);
    tools->setContentsMargins(4, 0, 4, 0);
    tools->setSpacing(3);
    scrollButtons = named(new QFrame(toolPanel), u"scrollButtons"_s);
    auto* arrows = new QHBoxLayout(scrollButtons);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(1);
    backButton = toolButton(scrollButtons, u"backButton"_s, StripIcons::Kind::Left, 20);
    forwardButton = toolButton(scrollButtons, u"forwardButton"_s, StripIcons::Kind::Right, 20);
    upButton = toolButton(scrollButtons, u"upButton"_s, StripIcons::Kind::Up, 20);
    downButton = toolButton(scrollButtons, u"downButton"_s, StripIcons::Kind::Down, 20);
    pauseButton = toolButton(scrollButtons, u"pauseButton"_s, StripIcons::Kind::Pause, 20);
    for (QToolButton* b : {backButton, forwardButton, upButton, downButton, pauseButton})
        arrows->addWidget(b);
    // The arrows point where the row goes, whatever the language reads.
    scrollButtons->setLayoutDirection(Qt::LeftToRight);
    tools->addWidget(scrollButtons);
    onlineLamp = lamp(toolPanel, u"onlineLamp"_s);
    offlineLamp = lamp(toolPanel, u"offlineLamp"_s);
    serverFailureLamp = lamp(toolPanel, u"serverFailureLamp"_s);
    for (QLabel* l : {onlineLamp, offlineLamp, serverFailureLamp})
        tools->addWidget(l);
    timeLabel = named(new QLabel(toolPanel), u"timeLabel"_s);
    timeLabel->setMinimumWidth(64);
    timeLabel->setAlignment(Qt::AlignCenter);
    tools->addWidget(timeLabel);
    refreshButton = toolButton(toolPanel, u"refreshButton"_s, StripIcons::Kind::Refresh, 22);
    helpButton = toolButton(toolPanel, u"helpButton"_s, StripIcons::Kind::Help, 22);
    closeButton = toolButton(toolPanel, u"closeButton"_s, StripIcons::Kind::Close, 22);
    for (QToolButton* b : {refreshButton, helpButton, closeButton})
        tools->addWidget(b);
    // adjustSize sizes the panel to its layout's current hint; toolPanelWidth reads that hint
    // again later, after lamps or the time text may have changed it.
    toolPanel->setFixedHeight(28);
    toolPanel->adjustSize();

    servicesPanel = named(new QFrame(window), u"servicesPanel"_s);
    servicesPanel->hide();

    progressPanel = named(new QFrame(window), u"progressPanel"_s);
    downloadMessageLabel = named(new QLabel(progressPanel), u"downloadMessageLabel"_s);
    downloadStatusLabel = named(new QLabel(progressPanel), u"downloadStatusLabel"_s);
    serverCountriesLabel = named(new QLabel(progressPanel), u"serverCountriesLabel"_s);
    progressIcon = named(new QLabel(progressPanel), u"progressIcon"_s);
    progressPanel->hide();
    // Captions, titles, messages and the server's countries come from the service, the hive or a
    // language file: markup in them is shown, never run (it could draw local pictures).
    for (QLabel* text :
         {menuLabel, invalidAddressLabel, timeLabel, downloadMessageLabel, downloadStatusLabel, serverCountriesLabel})
        text->setTextFormat(Qt::PlainText);

    topBorder = line(window, u"TopBorder"_s);
    bottomBorder = line(window, u"BottomBorder"_s);
    leftBorder = line(window, u"LeftBorder"_s);
    rightBorder = line(window, u"RightBorder"_s);
    autoHideLine = line(window, u"autoHideLine"_s);
    // The auto-hide line keeps this one fixed colour, since setBorderColor leaves it out.
    QPalette yellow = autoHideLine->palette();
    yellow.setColor(QPalette::Window, QColor(0xff, 0xd2, 0x3f));
    autoHideLine->setPalette(yellow);
    autoHideLine->hide();
}

int StripControls::toolPanelWidth() const { return toolPanel->sizeHint().width(); }

void StripControls::applyHints(const Labels& labels) {
    closeButton->setToolTip(labels.text(u"close"_s));
    onlineLamp->setToolTip(labels.text(u"online"_s));
    offlineLamp->setToolTip(labels.text(u"no-internet"_s));
    serverFailureLamp->setToolTip(labels.text(u"server-unavailable"_s));
    helpButton->setToolTip(labels.text(u"help"_s));
    refreshButton->setToolTip(labels.text(u"refresh"_s));
    forwardButton->setToolTip(labels.text(u"spd-right"_s));
    backButton->setToolTip(labels.text(u"spd-right"_s));
    upButton->setToolTip(labels.text(u"spd-up"_s));
    downButton->setToolTip(labels.text(u"spd-down"_s));
    pauseButton->setToolTip(labels.text(u"spd-pause"_s));
}

void StripControls::applyLayout(const StripLayoutResult& r) {
    // The layout reads from the left; a right-to-left language sees the whole strip mirrored, so
    // the menu button sits at the right end and Close at the left, the outer edge.
    const bool mirrored = m_window->layoutDirection() == Qt::RightToLeft;
    const int width = m_window->width();
    // Mirroring keeps each distance from the nearer edge: in a window 800 wide, a rect at x 10 and
    // 30 wide goes to x 760, 10 from the right edge.
    const auto place = [mirrored, width](QWidget* widget, const QRect& rect) {
        widget->setGeometry(mirrored ? QRect(width - rect.x() - rect.width(), rect.y(), rect.width(), rect.height())
                                     : rect);
    };
    place(dropPanel, r.dropButton);
    // In panel coordinates, so only vertical centring is needed: a 36-high panel puts the 28-high
    // button at y 4.
    dropButton->move(0, (r.dropButton.height() - dropButton->height()) / 2);
    // The panels at the ends follow the row's height; their controls stay in its middle.
    toolPanel->setFixedHeight(r.toolPanel.height());
    menuLabel->setFixedHeight(r.menuPanel.height());
    place(toolPanel, r.toolPanel);
    // The tools' own row follows the direction now, not at the next resize.
    toolPanel->layout()->invalidate();
    toolPanel->layout()->activate();
    // A hidden services panel keeps its old geometry, and the viewport then runs up to the tool
    // panel instead.
    if (servicesPanel->isVisibleTo(m_window))
        place(servicesPanel, r.services);
    place(menuPanel, r.menuPanel);
    menuLabel->move(r.menuLabel);
    // The status label reaches to 5 pixels short of the tool panel, and never below zero width: x
    // 200 with the tool panel at 700 gives width 495.
    place(invalidAddressLabel, QRect(r.statusLabel.x(), r.statusLabel.y(),
                                     std::max(0, r.toolPanel.left() - r.statusLabel.x() - 5), r.statusHeight));
    place(topBorder, r.topBorder);
    place(bottomBorder, r.bottomBorder);
    place(leftBorder, r.leftBorder);
    place(rightBorder, r.rightBorder);
    place(autoHideLine, r.autoHideLine);
    // The row is seen between the category label and the tool panel; it keeps its place in the window.
    const int rowLeft = rowPanel->left();
    const int viewLeft = r.menuPanel.right() + 1;
    const int viewRight = servicesPanel->isVisibleTo(m_window) ? r.services.left() : r.toolPanel.left();
    // A window narrow enough that the panels meet gives the viewport width 0, not a negative
    // width.
    place(tickerViewport, QRect(viewLeft, r.dropButton.top(), std::max(0, viewRight - viewLeft), r.rowHeight));
    rowPanel->setRowHeight(r.rowHeight);
    rowPanel->setLeft(rowLeft);
    // Raised last, so that the fixed panels, labels and lines are drawn above the viewport and its
    // row wherever they overlap.
    for (QWidget* w :
         {static_cast<QWidget*>(dropPanel), static_cast<QWidget*>(menuPanel),
          static_cast<QWidget*>(invalidAddressLabel), static_cast<QWidget*>(servicesPanel),
          static_cast<QWidget*>(toolPanel), static_cast<QWidget*>(topBorder), static_cast<QWidget*>(bottomBorder),
          static_cast<QWidget*>(leftBorder), static_cast<QWidget*>(rightBorder), static_cast<QWidget*>(autoHideLine)})
        w->raise();
}

void StripControls::setBorderColor(const QColor& color) {
    for (QFrame* border : {topBorder, bottomBorder, leftBorder, rightBorder}) {
        QPalette palette = border->palette();
        palette.setColor(QPalette::Window, color);
        border->setPalette(palette);
    }
}

} // namespace zavnews
