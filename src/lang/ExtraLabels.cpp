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
    {u"reduced-motion"_s, u"Reduced motion: one headline at a time, nothing fades"_s,
     u"حركة أقل: عنوان واحد في كل مرة دون تلاشٍ"_s},
    {u"notify-alerts"_s, u"Show headlines with alert words as desktop notifications"_s,
     u"عرض العناوين التي فيها كلمات التنبيه إشعاراتٍ على سطح المكتب"_s},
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
