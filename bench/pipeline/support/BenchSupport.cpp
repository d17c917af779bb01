/*
 * Helpers shared by the pipeline benchmarks: a resident-memory reader that parses
 * /proc/self/status, an event-loop wait that polls a predicate against a deadline, and a generator
 * of alternating English and Arabic headlines. The only state kept between calls is the two
 * constant headline pools, built once on first use.
 */
#include "BenchSupport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace zavnews::bench {

qint64 residentKilobytes() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // Read as one block: /proc files report no size.
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("VmRSS:")) {
            bool ok = false;
            // A line such as "VmRSS:   12345 kB" loses its 6-character prefix and surrounding
            // spaces, and its first space-separated token, 12345, is returned; a token that does
            // not parse as a number gives -1.
            const qint64 kb = line.mid(6).trimmed().split(' ').value(0).toLongLong(&ok);
            return ok ? kb : -1;
        }
    }
    // A status without any VmRSS line also reports -1.
    return -1;
}

bool runUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    // Wakes the loop now and then, so the deadline is seen even when nothing else happens.
    QTimer watchdog;
    watchdog.setInterval(50);
    watchdog.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        // The predicate is checked again after each batch of events, so a condition set by an
        // event is seen at once; with a 10000 ms limit the first check after 10 s returns false.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

QStringList headlines(int count) {
    static const QStringList english{
        u"Coastal villages agree to share one ferry timetable from next month"_s,
        u"Mountain observatory opens its dome to night visitors on weekends"_s,
        u"Island school builds a rain garden on its roof to slow storm water"_s,
        u"City library extends its opening hours through the examination season"_s,
        u"Farmers' market moves indoors as the first frost reaches the valley"_s,
    };
    static const QStringList arabic{
        u"افتتاح أول مكتبة عائمة في مدينة النهر أمام الزوار"_s,
        u"متطوعون يزرعون ألف شجرة زيتون على أطراف القرية"_s,
        u"المرصد الجبلي يفتح قبته للزوار في الليالي الصافية"_s,
        u"سوق المزارعين ينتقل إلى القاعة المغطاة مع أول صقيع"_s,
        u"مدرسة الجزيرة تنشئ حديقة مطر فوق سطحها"_s,
    };
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Even indices take English titles and odd ones Arabic, and each pool is walked by i / 2.
        // For example, i = 7 gives arabic[3] followed by " 8". The appended number keeps every
        // title distinct.
        const QStringList& pool = i % 2 ? arabic : english;
        out << pool[(i / 2) % pool.size()] + u' ' + QString::number(i + 1);
    }
    return out;
}

} // namespace zavnews::bench
