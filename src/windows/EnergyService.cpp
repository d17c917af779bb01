/*
 * Runs the energy service: a tool button in the services panel, a refresh timer, and background
 * downloads of a meter picture and two frame pictures. `applyEnergySection` stores the section
 * each time. The first "yes" sets the interval, shows the button and panel, lays the strip out
 * again, refreshes the pictures and starts the timer. "no" hides it all, and any other value
 * changes nothing visible. Each refresh removes and fetches the meter again, while the frame
 * pictures are fetched only when no local copy exists. Local paths are `imagesDir` plus the
 * server's file name as passed by `ServerFileName::accepted`.
 */
#include "EnergyService.h"

#include "core/BoundedNumber.h"
#include "feeds/ServerFileName.h"
#include "net/DownloadThread.h"
#include "platform/Log.h"

#include <QFile>
#include <QPainter>
#include <QToolButton>
#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// Shorter intervals would fetch the meter again and again; the service means minutes.
constexpr int kMinimumMinutes = 1;

// An empty value or "no" means the picture is not offered.
bool isAddress(const QString& value) { return !value.isEmpty() && value != u"no"_s; }

// An address without a slash gives an empty name, and such a picture is never fetched. For
// "a/b/meter.png" the name is "meter.png".
QString fileNameOf(const QString& address) {
    const qsizetype slash = address.lastIndexOf(u'/');
    return slash < 0 ? QString() : address.mid(slash + 1);
}

// The services icon: a small bolt on a round dial.
QIcon energyIcon() {
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x7D, 0x32));
    p.drawEllipse(QRectF(1, 1, 20, 20));
    p.setBrush(QColor(0xFF, 0xD5, 0x4F));
    p.drawPolygon(QPolygonF(
        {QPointF(12, 3), QPointF(6, 12), QPointF(10.5, 12), QPointF(9, 19), QPointF(16, 9), QPointF(11.5, 9)}));
    return QIcon(pixmap);
}

} // namespace

EnergyService::EnergyService(QWidget& servicesPanel, std::function<EnergyDownloadContext()> context,
                             std::function<void()> relayout)
    : m_panel(servicesPanel), m_context(std::move(context)), m_relayout(std::move(relayout)) {
    energyTimer.setObjectName(u"energyTimer"_s);
    // 300000 ms is five minutes, the same as the fallback interval in `applyEnergySection`.
    energyTimer.setInterval(kDefaultIntervalMs);
    connect(&energyTimer, &QTimer::timeout, this, &EnergyService::onEnergyTimer);
    energyButton = new QToolButton(&m_panel);
    energyButton->setObjectName(u"energyButton"_s);
    energyButton->setAutoRaise(true);
    energyButton->setIcon(energyIcon());
    energyButton->setIconSize(QSize(22, 22));
    energyButton->setCursor(Qt::PointingHandCursor);
    energyButton->setToolTip(u"Ministry of Energy"_s);
    energyButton->resize(24, 24);
    // The button stays hidden until a section says "yes".
    energyButton->hide();
    connect(energyButton, &QToolButton::clicked, this, &EnergyService::iconClicked);
}

EnergyService::~EnergyService() {
    // Nobody waits for these downloads; the ticker does not outlive them.
    for (const QPointer<DownloadThread>& worker : std::as_const(m_running))
        delete worker.data();
}

// The service counts as offered exactly while its button is not hidden.
bool EnergyService::offered() const { return !energyButton->isHidden(); }

void EnergyService::applyEnergySection(const MoreServicesSection& section) {
    m_section = section;
    if (m_section.refreshIntervalInMin.isEmpty())
        m_section.refreshIntervalInMin = u"5"_s;
    if (section.ministryOfEnergy == u"yes"_s) {
        // Minutes become milliseconds in the timer: beyond INT_MAX / 60000 they would overflow.
        const int minutes =
            std::max(kMinimumMinutes, boundedInt(m_section.refreshIntervalInMin,
                                                 {"refresh-interval-in-min", 0, INT_MAX / 60000, 5}, lcService()));
        energyTimer.setInterval(minutes * 60000);
        // Only the first "yes" shows the button and starts the timer. Later ones change only the
        // interval and the stored addresses.
        if (!offered()) {
            energyButton->move(-1, 0);
            // The panel is narrowed to the button's width.
            m_panel.resize(energyButton->width(), m_panel.height());
            energyButton->show();
            m_panel.show();
            qCInfo(lcService) << "energy service offered; refreshed every" << minutes << "minutes";
            if (m_relayout)
                m_relayout();
            refreshPictures();
            energyTimer.start();
        }
    } else if (section.ministryOfEnergy == u"no"_s) {
        hideEnergyService();
    }
}

void EnergyService::hideEnergyService() {
    // The panel counts too, so a "no" also hides a panel that was shown without the button. The
    // strip is laid out again only if something was visible.
    const bool wasShown = offered() || !m_panel.isHidden();
    energyButton->hide();
    energyTimer.stop();
    m_panel.hide();
    if (wasShown) {
        qCInfo(lcService) << "energy service hidden";
        if (m_relayout)
            m_relayout();
    }
}

void EnergyService::onEnergyTimer() { refreshPictures(); }

QString EnergyService::localCopy(const QString& address) const {
    // The name comes from the server: it must not reach out of the folder or replace a file of ours.
    const QString name =
        isAddress(address) ? ServerFileName::accepted(u"an energy picture"_s, fileNameOf(address)) : QString();
    // A rejected or empty name gives an empty path, which callers treat as no local copy.
    return name.isEmpty() ? QString() : m_context().imagesDir + name;
}

EnergyWindow::Files EnergyService::files() const {
    // The order is top, meter, bottom.
    return {localCopy(m_section.energyTopImage), localCopy(m_section.pathToMeter),
            localCopy(m_section.energyBottomImage)};
}

void EnergyService::refreshPictures() {
    // The context is read once, so every download in one refresh uses the same settings.
    const EnergyDownloadContext context = m_context();
    // The meter changes: the old copy goes first, so a stale reading is never shown.
    if (const QString meter = localCopy(m_section.pathToMeter); isAddress(m_section.pathToMeter) && !meter.isEmpty()) {
        // The old meter copy is removed even when offline. Offline, no meter picture is left at
        // all.
        QFile::remove(meter);
        if (context.online)
            fetch(m_section.pathToMeter, meter, context);
    }
    for (const QString& address : {m_section.energyTopImage, m_section.energyBottomImage}) {
        const QString path = localCopy(address);
        // Frame pictures are fetched only when online and when no copy exists yet.
        if (isAddress(address) && !path.isEmpty() && !QFile::exists(path) && context.online)
            fetch(address, path, context);
    }
}

void EnergyService::fetch(const QString& address, const QString& path, const EnergyDownloadContext& context) {
    // Workers already deleted have turned into null pointers here and are dropped from the list.
    m_running.removeAll(nullptr);
    auto* worker = new DownloadThread(context.userAgent, u"yes"_s, u"file"_s, u"energy"_s, fileNameOf(address),
                                      context.useProxy, path, address);
    worker->setProxy(context.proxy);
    DownloadSettings settings;
    settings.credentials = context.credentials;
    worker->setSettings(settings);
    // Each worker is tracked so the destructor can delete any that are still running.
    m_running.append(worker);
    qCInfo(lcService) << "download started: energy" << address;
    worker->start();
}

} // namespace zavnews
