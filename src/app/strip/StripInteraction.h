#pragma once

#include "feeds/AdItem.h"
#include "feeds/NewsItem.h"
#include "windows/EnergyService.h"

#include <QHash>
#include <QObject>
#include <QRect>

#include <functional>
#include <memory>

class QWidget;

namespace zavnews {

class ItemInteraction;
class ScrollTimer;
class ServicePopups;
class Shell;
class StripControls;

// Puts together what the pointer does on and around the strip: the row's items, the pop-ups
// beside the strip, the energy service and the moves over the fixed controls that close them.
class StripInteraction : public QObject {
    Q_OBJECT
public:
    struct Uses {
        StripControls& strip;
        QWidget& window; // the strip window
        ScrollTimer& rowTimer;
        const NewsList& news;
        const AdList& ads;
        Shell& shell;
        std::function<QString()> dockedEdge;
        std::function<QString()> imagesDir; // ends with "/"
        std::function<QString()> logoLink;
        std::function<EnergyDownloadContext()> energyContext;
        std::function<void()> relayout;
    };

    explicit StripInteraction(Uses in);
    ~StripInteraction() override;

    ItemInteraction& items() { return *m_items; }
    ServicePopups& popups() { return *m_popups; }
    EnergyService& energy() { return *m_energy; }

    // The click on the time label.
    void clockClick();
    // The click on the energy icon: the meter window beside the strip at the pointer.
    void energyIconClick();
    // The network came back: every pop-up that shows is hidden, the bubble emptied.
    void hideAllPopups();
    // The strip was docked at another edge.
    void dockChanged(const QString& dockedEdge);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a move over a fixed control hides.
    struct Dismiss {
        bool energy = false;
        bool clock = false;
        bool expanded = false;
        bool description = false;
    };
    void watch(QWidget* control, Dismiss dismiss);

    StripControls& m_strip;
    QWidget& m_window;
    ScrollTimer& m_rowTimer;
    std::unique_ptr<ServicePopups> m_popups;
    std::unique_ptr<ItemInteraction> m_items;
    std::unique_ptr<EnergyService> m_energy;
    QHash<QObject*, Dismiss> m_watched;
};

} // namespace zavnews
