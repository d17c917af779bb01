#pragma once

#include "ticker/TickerPanel.h"

#include <QColor>

class QFrame;
class QLabel;
class QToolButton;
class QWidget;

namespace zavnews {

class Labels;
struct StripLayoutResult;

// The fixed controls of the strip, created on the ticker window; the window owns them all.
class StripControls {
public:
    explicit StripControls(QWidget* window);

    void applyHints(const Labels& labels);
    void applyLayout(const StripLayoutResult& layout);
    void setBorderColor(const QColor& color);
    int toolPanelWidth() const;

    QFrame* cmdDrop = nullptr;
    QToolButton* cmdDrop1 = nullptr; // the drop button: category menu and status hint
    QFrame* picmenu = nullptr;
    QLabel* lblmenu = nullptr;
    // The slot between the fixed controls where the row is seen; it clips the moving panel so a
    // scroll step never has to repaint the controls.
    QWidget* tickerViewport = nullptr;
    TickerPanel* picTickerPanel = nullptr; // the item panel that scrolls
    TickerBackground* picTicker = nullptr; // its background picture
    QLabel* lblInvalidurl = nullptr;   // the status line
    QFrame* picnet = nullptr;          // the tool panel on the right
    QFrame* pnlTools = nullptr;
    QToolButton* spdLeft = nullptr;
    QToolButton* spdRight = nullptr;
    QToolButton* spdUp = nullptr;
    QToolButton* spdDown = nullptr;
    QToolButton* spdPause = nullptr;
    QLabel* shpgreen = nullptr;
    QLabel* shpred = nullptr;
    QLabel* shpServerFailure = nullptr;
    QLabel* lblTime = nullptr;
    QToolButton* cmdRefresh = nullptr;
    QToolButton* cmdHelp = nullptr;
    QToolButton* imgClose = nullptr;
    QFrame* pnlServices = nullptr;
    QFrame* pnlDownloadProgress1 = nullptr;
    QLabel* lblDownloadMessage = nullptr;
    QLabel* lblDownloadStatus1 = nullptr;
    QLabel* lblServerCountries = nullptr;
    QLabel* imgRefresh = nullptr;
    QFrame* TopBorder = nullptr;
    QFrame* BottomBorder = nullptr;
    QFrame* LeftBorder = nullptr;
    QFrame* RightBorder = nullptr;
    QFrame* pnlAutoHide = nullptr;

private:
    QWidget* m_window;
};

} // namespace zavnews
