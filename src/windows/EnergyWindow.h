#pragma once

#include "ticker/PopupWindow.h"

class QLabel;

namespace zavnews {

class Shell;

// The energy meter: the meter picture between a top and a bottom picture, in a rounded black
// window near the strip. It hides when the pointer leaves it; a click on the meter opens the
// service's website.
class EnergyWindow : public PopupWindow {
    Q_OBJECT
public:
    // The size before the first showing.
    static constexpr QSize kFirstSize{268, 263};

    struct Files {
        QString top;
        QString meter;
        QString bottom;
    };

    explicit EnergyWindow(Shell& shell, QWidget* parent = nullptr);

    void setWebsiteLink(const QString& link) { m_link = link; }
    const QString& websiteLink() const { return m_link; }
    // Loads the pictures from their files, sizes and lays out the window, shapes it and shows it.
    void fillAndShow(const Files& files);

    QLabel* topPicture = nullptr;
    QLabel* meterPicture = nullptr;
    QLabel* bottomPicture = nullptr;
    QLabel* loadingLabel = nullptr;

protected:
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Shell& m_shell;
    QString m_link;
};

} // namespace zavnews
