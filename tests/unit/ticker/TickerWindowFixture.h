#pragma once

#include "FakePlatform.h"
#include "app/root/TickerWindow.h"
#include "app/strip/StripControls.h"
#include "ticker/TickerPanel.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace zavnews::test {

// A ticker window 1000 pixels wide on fake services, with a data tree in a temporary folder and
// headlines in a pinned font, without running the start-up.
class TickerWindowFixture : public testing::Test {
protected:
    void SetUp() override {
        using namespace Qt::StringLiterals;
        // A news service that cannot be reached: the strip's rules are those of a service's news.
        SiteDefaults site = SiteDefaults::builtIn();
        site.primaryServer = u"http://127.0.0.1:9/"_s;
        ticker = std::make_unique<TickerWindow>(fake.platform(), site);
        ticker->setDirs(DataDirectories::fromGlobal(data.path()));
        ticker->dirs().create();
        QDir().mkpath(ticker->dirs().demo);
        ticker->resize(1000, 30);
        ticker->show();
        TickerState& s = state();
        s.user.fontName = u"DejaVu Sans"_s;
        s.user.fontSize = u"12"_s;
        s.user.fontColor = u"clWhite"_s;
        s.user.direction = u"R to L"_s;
        s.user.speed = u"3"_s;
        s.user.speedStep = u"2"_s;
        s.user.sound = u"on"_s;
        s.connectionStatus = u"NoConnection"_s;
    }

    TickerState& state() { return ticker->state(); }
    TickerPanel& panel() { return *ticker->strip().rowPanel; }
    const std::vector<TickerItem>& items() { return panel().items(); }

    void setHeadlines(const QStringList& titles) {
        state().news.newsItems.clear();
        for (const QString& t : titles) {
            NewsItem item;
            item.title = t;
            state().news.newsItems << item;
        }
        state().news.newsCount = int(titles.size());
    }
    AdItem& addAd(int order, const QString& link) {
        AdItem ad;
        ad.order = order;
        ad.link = link;
        state().ads.adItems << ad;
        state().ads.adCount = int(state().ads.adItems.size());
        return state().ads.adItems.last();
    }
    // The width of a headline in the pinned font at the given size.
    static int width(const QString& title, int pointSize = 12) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(pointSize);
        font.setBold(true);
        return QFontMetrics(font).horizontalAdvance(title);
    }

    // A picture file of one colour; the format follows the name (".gif" names get BMP content,
    // which the picture loader reads by its content).
    QString picture(const QString& path, QSize size, QColor colour = Qt::red) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const bool jpeg = path.endsWith(QStringLiteral(".jpg"));
        EXPECT_TRUE(image.save(path, jpeg ? "JPEG" : "BMP", jpeg ? 100 : -1)) << path.toStdString();
        return path;
    }
    QString garbage(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        return path;
    }

    QTemporaryDir data;
    FakePlatform fake;
    std::unique_ptr<TickerWindow> ticker;
};

} // namespace zavnews::test
