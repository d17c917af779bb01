#include "ExtraLabels.h"

#include "LabelDirection.h"
#include "Labels.h"

using namespace Qt::StringLiterals;

namespace zavnews::ExtraLabels {

namespace {

struct ExtraText {
    QString key;
    QString english;
    QString arabic;
};

const ExtraText kTexts[] = {
    {u"headlines"_s, u"Headlines"_s, u"العناوين"_s},
    {u"no-headlines"_s, u"No headlines yet"_s, u"لا توجد عناوين بعد"_s},
    {u"stop"_s, u"Stop"_s, u"إيقاف"_s},
    {u"play"_s, u"Play"_s, u"تشغيل"_s},
    {u"categories"_s, u"Categories"_s, u"الأقسام"_s},
    {u"open"_s, u"Open"_s, u"فتح"_s},
    {u"ticker"_s, u"QuarraNews news ticker"_s, u"شريط أخبار QuarraNews"_s},
    {u"headline-list"_s, u"Headlines of the strip"_s, u"عناوين الشريط"_s},
    {u"back"_s, u"Back"_s, u"رجوع"_s},
    {u"clock"_s, u"Clock"_s, u"الساعة"_s},
    {u"connection-lamps"_s, u"Connection state"_s, u"حالة الاتصال"_s},
    {u"options-menu"_s, u"QuarraNews options"_s, u"خيارات QuarraNews"_s},
    {u"headline-details"_s, u"Headline details"_s, u"تفاصيل العنوان"_s},
    {u"flash-news"_s, u"Flash news"_s, u"خبر عاجل"_s},
    // The archive, about and update windows, as screen readers say them.
    {u"archive-days"_s, u"Days of the archive"_s, u"أيام الأرشيف"_s},
    {u"archive-days-from-to"_s, u"Days from %1 to %2; Enter shows the chosen day"_s,
     u"الأيام من %1 إلى %2؛ يعرض مفتاح الإدخال اليوم المختار"_s},
    {u"archive-days-until"_s, u"Days up to %1; Enter shows the chosen day"_s,
     u"الأيام حتى %1؛ يعرض مفتاح الإدخال اليوم المختار"_s},
    {u"previous-month"_s, u"Previous month"_s, u"الشهر السابق"_s},
    {u"next-month"_s, u"Next month"_s, u"الشهر التالي"_s},
    {u"calendar-month"_s, u"Month"_s, u"الشهر"_s},
    {u"calendar-year"_s, u"Year"_s, u"السنة"_s},
    {u"archive-ok-does"_s, u"Shows the news of the chosen day"_s, u"يعرض أخبار اليوم المختار"_s},
    {u"archive-cancel-does"_s, u"Closes without choosing a day"_s, u"يغلق دون اختيار يوم"_s},
    {u"about-title"_s, u"About QuarraNews"_s, u"حول QuarraNews"_s},
    {u"about-picture"_s, u"Picture of the news service"_s, u"صورة خدمة الأخبار"_s},
    {u"web-site"_s, u"Web site"_s, u"الموقع"_s},
    {u"about-version"_s, u"Version"_s, u"الإصدار"_s},
    {u"close-window-does"_s, u"Closes this window"_s, u"يغلق هذه النافذة"_s},
    {u"update-details-does"_s, u"Opens the page about this update in the browser"_s,
     u"يفتح صفحة هذا التحديث في المتصفح"_s},
    {u"update-download-does"_s, u"Downloads the new version and opens its installer"_s,
     u"ينزّل الإصدار الجديد ويفتح برنامج تثبيته"_s},
    {u"update-not-now-does"_s, u"Closes; the update is offered again later"_s, u"يغلق، ويُعرض التحديث مرة أخرى لاحقًا"_s},
    {u"download-progress"_s, u"Download progress"_s, u"تقدّم التنزيل"_s},
    {u"reduced-motion"_s, u"Reduced motion: no sliding, no fading"_s, u"حركة أقل: بلا انزلاق ولا تلاشٍ"_s},
    {u"notify-alerts"_s, u"Notify me of headlines with alert words"_s, u"نبّهني إلى العناوين ذات كلمات التنبيه"_s},
    {u"alert-words"_s, u"Alert words, one a line"_s, u"كلمات التنبيه، كلمة في كل سطر"_s},
    {u"mute-words"_s, u"Mute words, one a line: their headlines are hidden"_s,
     u"كلمات الإخفاء، كلمة في كل سطر: تُخفى عناوينها"_s},
};

} // namespace

QString text(const Labels& labels, const QString& key) {
    if (const QString own = labels.text(key); !own.trimmed().isEmpty())
        return own;
    const bool arabic = labelDirection(labels) == Qt::RightToLeft;
    for (const ExtraText& extra : kTexts) {
        if (extra.key == key)
            return arabic ? extra.arabic : extra.english;
    }
    return {};
}

bool known(const QString& key) {
    for (const ExtraText& extra : kTexts) {
        if (extra.key == key)
            return true;
    }
    return false;
}

} // namespace zavnews::ExtraLabels
