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
    {u"reduced-motion"_s, u"Reduced motion: no sliding, no fading"_s, u"حركة أقل: بلا انزلاق ولا تلاشٍ"_s},
    {u"notify-alerts"_s, u"Notify me of headlines with alert words"_s, u"نبّهني إلى العناوين ذات كلمات التنبيه"_s},
    {u"alert-words"_s, u"Alert words, one a line"_s, u"كلمات التنبيه، كلمة في كل سطر"_s},
    {u"mute-words"_s, u"Mute words, one a line: their headlines are hidden"_s,
     u"كلمات الإخفاء، كلمة في كل سطر: تُخفى عناوينها"_s},
    // The user's own feeds. Command names and option words stay as typed.
    {u"my-feeds"_s, u"My feeds"_s, u"خلاصاتي"_s},
    {u"all-my-feeds"_s, u"All my feeds"_s, u"كل خلاصاتي"_s},
    {u"all-in-folder"_s, u"All in %1"_s, u"الكل في %1"_s},
    {u"add-feeds-hint"_s, u"Add your own feeds: zavnews --add-feed ADDRESS, or zavnews --import-opml FILE"_s,
     u"أضف خلاصاتك: zavnews --add-feed ADDRESS أو zavnews --import-opml FILE"_s},
    {u"feed-gone"_s,
     u"The feed %1 was removed by its server and is no longer fetched. You may remove it from your feeds."_s,
     u"أزال الخادم الخلاصة %1 فلم تعد تُجلب. يمكنك حذفها من خلاصاتك."_s},
    {u"feed-offer-title"_s, u"Your own feeds"_s, u"خلاصاتك"_s},
    {u"feed-offer-text"_s,
     u"zavnews shows the headlines of the web feeds you follow (RSS, Atom, JSON Feed).\n"
     "Add a feed by its address, or import the list of another feed reader (OPML)."_s,
     u"يعرض zavnews عناوين خلاصات الويب التي تتابعها (RSS وAtom وJSON Feed).\n"
     "أضف خلاصة بعنوانها، أو استورد قائمة قارئ خلاصات آخر (OPML)."_s},
    {u"feed-offer-add"_s, u"Add feed"_s, u"إضافة خلاصة"_s},
    {u"feed-offer-import"_s, u"Import OPML file…"_s, u"استيراد ملف OPML…"_s},
    {u"feed-offer-later"_s, u"Later"_s, u"لاحقاً"_s},
    {u"feed-offer-choose"_s, u"Import feeds"_s, u"استيراد الخلاصات"_s},
    {u"feed-offer-files"_s, u"OPML files (*.opml *.xml);;All files (*)"_s,
     u"ملفات OPML (*.opml *.xml);;كل الملفات (*)"_s},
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
