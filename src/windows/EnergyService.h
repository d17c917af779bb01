#pragma once

#include "EnergyWindow.h"
#include "net/CredentialScope.h"
#include "net/ProxySettings.h"
#include "service/ConfigSections.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QToolButton;
class QWidget;

namespace zavnews {

class DownloadThread;

// What the energy downloads need at the moment they start.
struct EnergyDownloadContext {
    bool online = false;
    QString userAgent;
    QString useProxy;
    ProxySettings proxy;
    QString imagesDir;           // ends with "/"
    CredentialScope credentials; // the service's own servers: a meter there gets the credentials
};

// The energy meter service the configuration may switch on: its icon in the strip's services
// panel, the meter picture fetched again on `energyTimer`, the frame pictures fetched once.
class EnergyService : public QObject {
    Q_OBJECT
public:
    // The refresh interval until a configuration sets one.
    static constexpr int kDefaultIntervalMs = 300000;

    // `servicesPanel` is the strip's panel of services; the icon is made in it. `relayout` lays the
    // strip's fixed controls out again after the panel shows or hides.
    EnergyService(QWidget& servicesPanel, std::function<EnergyDownloadContext()> context,
                  std::function<void()> relayout);
    ~EnergyService() override;

    void applyEnergySection(const MoreServicesSection& section);
    void onEnergyTimer();
    // The icon hidden and the timer stopped; the services panel hidden too.
    void hideEnergyService();

    bool offered() const;
    EnergyWindow::Files files() const;
    const QString& websiteLink() const { return m_section.linkToWebsite; }

    QToolButton* energyButton = nullptr;
    QTimer energyTimer;

Q_SIGNALS:
    void iconClicked();

private:
    void refreshPictures();
    void fetch(const QString& address, const QString& path, const EnergyDownloadContext& context);
    QString localCopy(const QString& address) const;

    QWidget& m_panel;
    std::function<EnergyDownloadContext()> m_context;
    std::function<void()> m_relayout;
    MoreServicesSection m_section;
    QList<QPointer<DownloadThread>> m_running;
};

} // namespace zavnews
