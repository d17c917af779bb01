/*
 * Builds a shown ticker window over a fake platform and a temporary data tree. The window is
 * marked as already started, so the benchmarks call the row builders themselves. setHeadlines
 * fills its live news list from plain titles.
 */
#include "FakeTicker.h"

#include "app/root/SettingsDefaults.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace zavnews::bench {

FakeTicker::FakeTicker(int width) {
    m_ticker = std::make_unique<TickerWindow>(m_fake.platform(), SiteDefaults::builtIn());
    m_ticker->setDirs(DataDirectories::fromGlobal(m_data.path()));
    m_ticker->dirs().create();
    QDir().mkpath(m_ticker->dirs().demo);
    m_ticker->resize(width, 30);
    TickerState& s = m_ticker->state();
    // Showing a window starts the start-up; this one is built by hand instead.
    s.startupDone = true;
    m_ticker->show();
    s.user = applyUserDefaults(m_fake.settings);
    s.connectionStatus = u"NoConnection"_s;
    s.categoryDirection = u"rtol"_s;
}

FakeTicker::~FakeTicker() = default;

void FakeTicker::setHeadlines(const QStringList& titles) {
    NewsList& news = m_ticker->state().news;
    news.newsItems.clear();
    for (const QString& title : titles) {
        NewsItem item;
        item.title = title;
        news.newsItems << item;
    }
    // The count is kept in step with the list; an empty titles list leaves no items and a count of
    // 0.
    news.newsCount = int(titles.size());
}

} // namespace zavnews::bench
