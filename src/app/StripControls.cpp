/*
 * Creates the strip's fixed widgets as children of the window and keeps plain pointers to them; it
 * then sets their tool tips and places them from a computed strip layout. The constructor builds
 * the drop button, the category caption, a clipping viewport holding the scrolling ticker panel,
 * the status line, the tool panel with its speed buttons, lamps, clock and action buttons, the
 * hidden services and download progress panels, and the border and auto-hide lines. applyLayout
 * copies each rectangle of a StripLayoutResult onto its widget. It also fits the ticker viewport
 * between the caption and the tool or services panel, then raises the fixed controls above it.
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

// One colour for every strip icon, handed to StripIcons as each button is built.
const QColor kIconColor(0xd8, 0xdd, 0xe6);

template <typename T> T* named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// The icon is 6 pixels smaller than its square button, e.g. a 22-pixel button gets a 16-pixel
// icon. The buttons take no keyboard focus, so clicking one never moves focus off the strip.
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

// Lamps are 10-pixel squares that start hidden; the window's showLamps decides which one is shown.
QLabel* lamp(QWidget* parent, const QString& name) {
    auto* label = named(new QLabel(parent), name);
    label->setFixedSize(10, 10);
    label->hide();
    return label;
}

// A line paints its palette's Window colour over its whole area, which is how setBorderColor
// recolours it.
QFrame* line(QWidget* parent, const QString& name) {
    auto* frame = named(new QFrame(parent), name);
    frame->setAutoFillBackground(true);
    return frame;
}

} // namespace

StripControls::StripControls(QWidget* window) : m_window(window) {
    tickerViewport = named(new QWidget(window), u"tickerViewport"_s);
    // The viewport starts 100 pixels wide; applyLayout later gives it its real width.
    tickerViewport->setGeometry(1, 1, 100, TickerPanel::kHeight);
    picTickerPanel = new TickerPanel(tickerViewport);
    picTicker = &picTickerPanel->background();

    cmdDrop = named(new QFrame(window), u"cmdDrop"_s);
    cmdDrop1 = toolButton(cmdDrop, u"cmdDrop1"_s, StripIcons::Kind::Drop, 28);

    picmenu = named(new QFrame(window), u"picmenu"_s);
    lblmenu = named(new QLabel(picmenu), u"lblmenu"_s);
    lblmenu->setFixedHeight(28);

    lblInvalidurl = named(new QLabel(window), u"lblInvalidurl"_s);
    lblInvalidurl->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    picnet = named(new QFrame(window), u"picnet"_s);
    // This layout sets the tool panel's size hint, which toolPanelWidth reports to the strip
    // layout.
    auto* tools = new QHBoxLayout(picnet);
    tools->setContentsMargins(4, 0, 4, 0);
    tools->setSpacing(3);
    pnlTools = named(new QFrame(picnet), u"pnlTools"_s);
    auto* arrows = new QHBoxLayout(pnlTools);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(1);
    spdLeft = toolButton(pnlTools, u"spdLeft"_s, StripIcons::Kind::Left, 20);
    spdRight = toolButton(pnlTools, u"spdRight"_s, StripIcons::Kind::Right, 20);
    spdUp = toolButton(pnlTools, u"spdUp"_s, StripIcons::Kind::Up, 20);
    spdDown = toolButton(pnlTools, u"spdDown"_s, StripIcons::Kind::Down, 20);
    spdPause = toolButton(pnlTools, u"spdPause"_s, StripIcons::Kind::Pause, 20);
    for (QToolButton* b : {spdLeft, spdRight, spdUp, spdDown, spdPause})
        arrows->addWidget(b);
    tools->addWidget(pnlTools);
    shpgreen = lamp(picnet, u"shpgreen"_s);
    shpred = lamp(picnet, u"shpred"_s);
    shpServerFailure = lamp(picnet, u"shpServerFailure"_s);
    for (QLabel* l : {shpgreen, shpred, shpServerFailure})
        tools->addWidget(l);
    lblTime = named(new QLabel(picnet), u"lblTime"_s);
    lblTime->setMinimumWidth(64);
    lblTime->setAlignment(Qt::AlignCenter);
    tools->addWidget(lblTime);
    cmdRefresh = toolButton(picnet, u"cmdRefresh"_s, StripIcons::Kind::Refresh, 22);
    cmdHelp = toolButton(picnet, u"cmdHelp"_s, StripIcons::Kind::Help, 22);
    imgClose = toolButton(picnet, u"imgClose"_s, StripIcons::Kind::Close, 22);
    for (QToolButton* b : {cmdRefresh, cmdHelp, imgClose})
        tools->addWidget(b);
    // The panel's height is fixed at 28 pixels; adjustSize gives it its layout's width straight
    // away.
    picnet->setFixedHeight(28);
    picnet->adjustSize();

    pnlServices = named(new QFrame(window), u"pnlServices"_s);
    // The services panel starts hidden, and applyLayout only places it while it is visible.
    pnlServices->hide();

    pnlDownloadProgress1 = named(new QFrame(window), u"pnlDownloadProgress1"_s);
    lblDownloadMessage = named(new QLabel(pnlDownloadProgress1), u"lblDownloadMessage"_s);
    lblDownloadStatus1 = named(new QLabel(pnlDownloadProgress1), u"lblDownloadStatus1"_s);
    lblServerCountries = named(new QLabel(pnlDownloadProgress1), u"lblServerCountries"_s);
    imgRefresh = named(new QLabel(pnlDownloadProgress1), u"imgRefresh"_s);
    // The progress panel starts hidden until ProgressPanel::place shows it.
    pnlDownloadProgress1->hide();
    // Captions, titles, messages and the server's countries come from the service, the hive or a
    // language file: markup in them is shown, never run (it could draw local pictures).
    for (QLabel* text :
         {lblmenu, lblInvalidurl, lblTime, lblDownloadMessage, lblDownloadStatus1, lblServerCountries})
        text->setTextFormat(Qt::PlainText);

    TopBorder = line(window, u"TopBorder"_s);
    BottomBorder = line(window, u"BottomBorder"_s);
    LeftBorder = line(window, u"LeftBorder"_s);
    RightBorder = line(window, u"RightBorder"_s);
    pnlAutoHide = line(window, u"pnlAutoHide"_s);
    // Only the auto-hide line is yellow; setBorderColor later changes just the four borders.
    QPalette yellow = pnlAutoHide->palette();
    yellow.setColor(QPalette::Window, QColor(0xff, 0xd2, 0x3f));
    pnlAutoHide->setPalette(yellow);
    pnlAutoHide->hide();
}

// This is the preferred width of the tool panel's layout, so it changes whenever a lamp is shown
// or hidden.
int StripControls::toolPanelWidth() const { return picnet->sizeHint().width(); }

// Each tool tip is looked up by key in the current language labels.
void StripControls::applyHints(const Labels& labels) {
    imgClose->setToolTip(labels.text(u"close"_s));
    shpgreen->setToolTip(labels.text(u"online"_s));
    shpred->setToolTip(labels.text(u"no-internet"_s));
    shpServerFailure->setToolTip(labels.text(u"server-unavailable"_s));
    cmdHelp->setToolTip(labels.text(u"help"_s));
    cmdRefresh->setToolTip(labels.text(u"refresh"_s));
    spdRight->setToolTip(labels.text(u"spd-right"_s));
    spdLeft->setToolTip(labels.text(u"spd-right"_s));
    spdUp->setToolTip(labels.text(u"spd-up"_s));
    spdDown->setToolTip(labels.text(u"spd-down"_s));
    spdPause->setToolTip(labels.text(u"spd-pause"_s));
}

void StripControls::applyLayout(const StripLayoutResult& r) {
    cmdDrop->setGeometry(r.dropButton);
    // The drop button sits at its frame's top-left corner.
    cmdDrop1->move(0, 0);
    picnet->setGeometry(r.toolPanel);
    // While the services panel is hidden, it keeps its previous geometry.
    if (pnlServices->isVisibleTo(m_window))
        pnlServices->setGeometry(r.services);
    picmenu->setGeometry(r.menuPanel);
    lblmenu->move(r.menuLabel);
    // The status line runs from its layout position to 5 pixels short of the tool panel, and its
    // width is never negative; e.g. a tool panel at 800 and a status line at 300 give a width of
    // 495.
    lblInvalidurl->setGeometry(r.statusLabel.x(), r.statusLabel.y(),
                               std::max(0, r.toolPanel.left() - r.statusLabel.x() - 5), r.statusHeight);
    TopBorder->setGeometry(r.topBorder);
    BottomBorder->setGeometry(r.bottomBorder);
    LeftBorder->setGeometry(r.leftBorder);
    RightBorder->setGeometry(r.rightBorder);
    pnlAutoHide->setGeometry(r.autoHideLine);
    // The row is seen between the category label and the tool panel; it keeps its place in the window.
    const int rowLeft = picTickerPanel->left();
    const int viewLeft = r.menuPanel.right() + 1;
    // With the services panel shown, the row ends at that panel's left edge, otherwise at the tool
    // panel's. For example, a caption ending at 119 and a tool panel at 800 give a viewport 680
    // wide starting at 120.
    const int viewRight = pnlServices->isVisibleTo(m_window) ? r.services.left() : r.toolPanel.left();
    tickerViewport->setGeometry(viewLeft, r.dropButton.top(), std::max(0, viewRight - viewLeft), TickerPanel::kHeight);
    picTickerPanel->setLeft(rowLeft);
    // Raising the fixed controls after every layout keeps them stacked above the ticker viewport.
    for (QWidget* w : {static_cast<QWidget*>(cmdDrop), static_cast<QWidget*>(picmenu),
                       static_cast<QWidget*>(lblInvalidurl), static_cast<QWidget*>(pnlServices),
                       static_cast<QWidget*>(picnet), static_cast<QWidget*>(TopBorder),
                       static_cast<QWidget*>(BottomBorder), static_cast<QWidget*>(LeftBorder),
                       static_cast<QWidget*>(RightBorder), static_cast<QWidget*>(pnlAutoHide)})
        w->raise();
}

void StripControls::setBorderColor(const QColor& color) {
    // Only the four borders change; the auto-hide line keeps its yellow.
    for (QFrame* border : {TopBorder, BottomBorder, LeftBorder, RightBorder}) {
        QPalette palette = border->palette();
        palette.setColor(QPalette::Window, color);
        border->setPalette(palette);
    }
}

} // namespace zavnews
