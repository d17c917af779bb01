/*
 * Supplies English and Arabic fallback texts for keys a language file may lack. text() prefers the
 * loaded language file and uses the built-in table only when that file gives nothing but
 * whitespace. The table row is chosen by key, and the column by the text direction of the labels.
 * known() reports whether the table itself covers a key, whatever the language file holds.
 */
#include "ExtraLabels.h"

#include "LabelDirection.h"
#include "Labels.h"

using namespace Qt::StringLiterals;

namespace zavnews::ExtraLabels {

namespace {

// One row of the fallback table: a key as a language file would name it, and the text for it in a
// left-to-right and in a right-to-left language.
struct ExtraText {
    // Compared exactly, case included, with the key asked for.
    QString key;
    // Returned for every language whose labels read left to right, not only for English.
    QString english;
    QString arabic;
};

// Searched front to back, so if a key appeared twice only its first row could ever be returned.
// Rows such as "archive-days-from-to" come back with their %1 and %2 markers unfilled, leaving the
// values to the caller.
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
    {u"general-page"_s, u"General"_s, u"عام"_s},
    {u"feeds-page"_s, u"Feeds"_s, u"الخلاصات"_s},
    {u"feeds-tree"_s, u"Your feeds and folders"_s, u"خلاصاتك ومجلداتها"_s},
    {u"feed-up"_s, u"Up"_s, u"لأعلى"_s},
    {u"feed-down"_s, u"Down"_s, u"لأسفل"_s},
    {u"feed-remove"_s, u"Remove"_s, u"إزالة"_s},
    {u"feed-rename"_s, u"Rename"_s, u"تسمية"_s},
    {u"feed-name"_s, u"Name"_s, u"الاسم"_s},
    {u"feed-folder"_s, u"Folder name"_s, u"اسم المجلد"_s},
    {u"feed-to-folder"_s, u"To folder"_s, u"إلى مجلد"_s},
    {u"feed-out-of-folder"_s, u"No folder"_s, u"بلا مجلد"_s},
    {u"feed-folder-taken"_s, u"Another folder has that name."_s, u"لمجلد آخر هذا الاسم."_s},
    {u"feed-state"_s, u"State of the feed"_s, u"حالة الخلاصة"_s},
    {u"feed-not-fetched"_s, u"Not fetched yet."_s, u"لم تُجلب بعد."_s},
    {u"feed-last-success"_s, u"Last success: %1"_s, u"آخر نجاح: %1"_s},
    {u"feed-last-error"_s, u"Last error: %1"_s, u"آخر خطأ: %1"_s},
    {u"feed-next-try"_s, u"Next try: %1"_s, u"المحاولة التالية: %1"_s},
    {u"feed-never"_s, u"never"_s, u"لم يحدث"_s},
    {u"feed-none"_s, u"none"_s, u"لا شيء"_s},
    {u"feed-at-once"_s, u"at once"_s, u"فورًا"_s},
    {u"feed-state-gone"_s, u"Gone: the server says this feed no longer exists."_s,
     u"انتهت: يقول الخادم إن هذه الخلاصة لم تعد موجودة."_s},
    {u"feed-address"_s, u"Address of a feed or of a web page:"_s, u"عنوان خلاصة أو صفحة ويب:"_s},
    {u"feed-add"_s, u"Add"_s, u"إضافة"_s},
    {u"feed-looking"_s, u"Looking…"_s, u"جارٍ البحث…"_s},
    {u"feed-found"_s, u"The page names several feeds: pick one."_s, u"تذكر الصفحة عدة خلاصات: اختر واحدة."_s},
    {u"feed-found-list"_s, u"Feeds found on the page"_s, u"خلاصات وُجدت في الصفحة"_s},
    {u"feed-add-found"_s, u"Add this"_s, u"أضف هذه"_s},
    {u"feed-no-feed"_s, u"No feed found at this address."_s, u"لا خلاصة في هذا العنوان."_s},
    {u"feed-fetch-failed"_s, u"The address could not be fetched: %1"_s, u"تعذّر جلب العنوان: %1"_s},
    {u"feed-not-address"_s, u"Type an address that starts with http or https."_s,
     u"اكتب عنوانًا يبدأ بـ http أو https."_s},
    {u"feed-already"_s, u"Already in your feeds."_s, u"موجودة في خلاصاتك."_s},
    {u"feed-added"_s, u"Added: %1"_s, u"أضيفت: %1"_s},
    {u"feeds-full"_s, u"No more feeds can be added."_s, u"لا يمكن إضافة خلاصات أخرى."_s},
    {u"feeds-import"_s, u"Import OPML…"_s, u"استيراد OPML…"_s},
    {u"feeds-export"_s, u"Export OPML…"_s, u"تصدير OPML…"_s},
    {u"feeds-imported"_s, u"Imported %1 feeds (%2 not added: already there or refused)."_s,
     u"استُوردت %1 خلاصة (لم تُضف %2: موجودة أو مرفوضة)."_s},
    {u"feeds-import-failed"_s, u"Not imported: %1"_s, u"لم تُستورد: %1"_s},
    {u"feeds-exported"_s, u"Exported to %1"_s, u"صُدّرت إلى %1"_s},
    {u"feeds-export-failed"_s, u"Not exported: %1"_s, u"لم تُصدَّر: %1"_s},
    {u"feeds-unreadable"_s, u"Your feeds file could not be read (%1); saving keeps it aside."_s,
     u"تعذّرت قراءة ملف خلاصاتك (%1)، والحفظ يُبقيه جانبًا."_s},
    {u"feeds-not-saved"_s, u"Your feeds were not saved: %1"_s, u"لم تُحفظ خلاصاتك: %1"_s},
};

} // namespace

// Looks up key in the language file first and in the table second. With a right-to-left language
// file that has no "stop" entry, the result is the Arabic row's text; with a key missing from
// both, the result is an empty string.
QString text(const Labels& labels, const QString& key) {
    // An entry that is empty or only spaces counts as missing, so a blank translation never hides
    // the built-in text.
    if (const QString own = labels.text(key); !own.trimmed().isEmpty())
        return own;
    // Any right-to-left language file takes the Arabic column; every other direction,
    // left-to-right included, takes the English one.
    const bool arabic = labelDirection(labels) == Qt::RightToLeft;
    // A linear scan over the whole table on every call; nothing is cached between calls.
    for (const ExtraText& extra : kTexts) {
        if (extra.key == key)
            return arabic ? extra.arabic : extra.english;
    }
    // Reached only when the language file is blank for key and the table has no such row.
    return {};
}

// Reports table membership only: a key the language file defines but the table lacks gives false,
// and no labels are consulted, so no language needs to be loaded.
bool known(const QString& key) {
    for (const ExtraText& extra : kTexts) {
        if (extra.key == key)
            return true;
    }
    return false;
}

} // namespace zavnews::ExtraLabels
