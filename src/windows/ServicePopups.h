#pragma once

#include "EnergyWindow.h"
#include "ticker/StripPopups.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

namespace zavnews {

class Shell;
class ClockWindow;
class ExpandedAdWindow;

// The service pop-ups beside the strip: the expanded-ad bubble, the clock and the energy meter.
// Each is made on first use and kept, hidden, until the end of the run.
class ServicePopups : public StripPopups {
public:
    struct Context {
        std::function<QString()> dockedEdge;
        std::function<QString()> imagesDir;   // ends with "/"
        std::function<QRect()> stripGeometry; // the strip window, in screen coordinates
        std::function<void()> resumeScrolling;
        std::function<bool(QPoint)> backOnShownAd;
    };

    ServicePopups(Shell& shell, Context context);
    ~ServicePopups() override;

    void hideEnergy() override;
    void hideClock() override;
    ExpandedAdView* expandedView(bool create) override;

    // The click on the time label: shows the clock at the strip's right end; nothing without the
    // clock movie.
    void clockClick();
    // Shows the energy window centred on the pointer beside the strip; one already showing is only
    // moved. The bubble is hidden first.
    void showEnergy(const EnergyWindow::Files& files, const QString& websiteLink, QPoint pointer);
    // The strip was docked at another edge.
    void dockChanged();

    ExpandedAdWindow* exp() const { return m_exp.get(); }
    ClockWindow* clock() const { return m_clock.get(); }
    EnergyWindow* energy() const { return m_energy.get(); }

private:
    Shell& m_shell;
    Context m_context;
    std::unique_ptr<ExpandedAdWindow> m_exp;
    std::unique_ptr<ClockWindow> m_clock;
    std::unique_ptr<EnergyWindow> m_energy;
};

} // namespace zavnews
