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

    QFrame* dropPanel = nullptr;
    QToolButton* dropButton = nullptr; // the drop button: category menu and status hint
    QFrame* menuPanel = nullptr;
    QLabel* menuLabel = nullptr;
    // The slot between the fixed controls where the row is seen; it clips the moving panel so a
    // scroll step never has to repaint the controls.
    QWidget* tickerViewport = nullptr;
    TickerPanel* rowPanel = nullptr;           // the item panel that scrolls
    TickerBackground* rowBackground = nullptr; // its background picture
    QLabel* invalidAddressLabel = nullptr;     // the status line
    QFrame* toolPanel = nullptr;               // the tool panel on the right
    QFrame* scrollButtons = nullptr;
    QToolButton* backButton = nullptr;
    QToolButton* forwardButton = nullptr;
    QToolButton* upButton = nullptr;
    QToolButton* downButton = nullptr;
    QToolButton* pauseButton = nullptr;
    QLabel* onlineLamp = nullptr;
    QLabel* offlineLamp = nullptr;
    QLabel* serverFailureLamp = nullptr;
    QLabel* timeLabel = nullptr;
    QToolButton* refreshButton = nullptr;
    QToolButton* helpButton = nullptr;
    QToolButton* closeButton = nullptr;
    QFrame* servicesPanel = nullptr;
    QFrame* progressPanel = nullptr;
    QLabel* downloadMessageLabel = nullptr;
    QLabel* downloadStatusLabel = nullptr;
    QLabel* serverCountriesLabel = nullptr;
    QLabel* progressIcon = nullptr;
    QFrame* topBorder = nullptr;
    QFrame* bottomBorder = nullptr;
    QFrame* leftBorder = nullptr;
    QFrame* rightBorder = nullptr;
    QFrame* autoHideLine = nullptr;

private:
    QWidget* m_window;
};

} // namespace zavnews
