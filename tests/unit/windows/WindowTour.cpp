/*
 * Builds every window a user meets, in one interface language, so the tests can open them one by
 * one and find text that overflows its widget. A WindowTour loads its labels, sets the
 * application's layout direction from them, writes enciphered language sources into its own
 * temporary directory and seeds its fake settings. The destructor resets the direction. stops()
 * lists each window by name, with how it answers Escape and a factory that builds it against a
 * tour's fakes and hands it back to the caller. clippedTexts then walks such a window and reports
 * each label, button, check box or combo box whose text needs more room than its style gives it.
 */
#include "WindowTour.h"

#include "StillSettingsTarget.h"
#include "app/chains/CategoryChain.h"
#include "app/commands/DesktopComponents.h"
#include "app/root/SiteDefaults.h"
#include "app/root/TickerWindow.h"
#include "desktop/FeedsPage.h"
#include "desktop/FeedsTarget.h"
#include "desktop/OptionsMenu.h"
#include "desktop/SettingsDialog.h"
#include "feeds/ArchiveRules.h"
#include "feeds/XmlDocument.h"
#include "lang/LabelDirection.h"
#include "lang/LanguageDialog.h"
#include "lang/ProductIcon.h"
#include "lang/WelcomeSplash.h"
#include "net/EncipheredFile.h"
#include "ticker/HeadlinePopup.h"
#include "windows/AboutWindow.h"
#include "windows/ArchiveDialog.h"
#include "windows/ClockWindow.h"
#include "windows/DefaultNewsDialog.h"
#include "windows/EnergyWindow.h"
#include "windows/ExpandedAdWindow.h"
#include "windows/FlashNewsPopup.h"
#include "windows/UpdateDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace zavnews::test {

namespace {

// A missing or unreadable source yields an empty byte array rather than an error, so the tour
// still builds with empty content.
QByteArray readSource(const QString& name) {
    QFile file(QStringLiteral(ZAVNEWS_DATA_SOURCES) + u"/languages/"_s + name + u".xml"_s);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The own feeds as the Feeds page sees them: a folder, a feed that fails, and a page naming two
// feeds once a look-up is answered.
class StillFeeds final : public FeedsTarget {
public:
    // The own feeds: a titled feed outside any folder, and a titled and an untitled feed both in
    // the "Local" folder. The page shows a folder of two and a feed without a title of its own.
    // The error out-parameter is never written.
    SubscriptionList subscriptions(QString*) override {
        SubscriptionList list;
        list.add({u"https://harbour.example/rss.xml"_s, u"Harbour Daily"_s, {}, {}});
        list.add({u"https://port.example/atom.xml"_s, u"Port news"_s, u"Local"_s, {}});
        list.add({u"https://ferry.example/feed.json"_s, {}, u"Local"_s, {}});
        return list;
    }
    // Accepts any list and keeps nothing, so subscriptions() always gives the same three entries.
    QString save(const SubscriptionList&) override { return {}; }
    // Every address gets the same state: a last success, an error text, and a next try 3600
    // seconds after that success. Each feed therefore shows as failing.
    std::optional<WebFeedState> state(const QString&) const override {
        WebFeedState state;
        state.lastSuccess = QDateTime(QDate(2026, 12, 1), QTime(8, 30), Qt::UTC);
        state.lastError = u"the server answered 503"_s;
        state.nextTry = state.lastSuccess.addSecs(3600);
        return state;
    }
    // Holds the callback instead of answering, so the stop decides when the look-up finishes and
    // with what answer. A second call replaces the first callback.
    void lookUp(const QString&, std::function<void(const FeedLookup::Answer&)> done) override {
        pending = std::move(done);
    }
    void cancelLookUp() override { pending = nullptr; }

    // Empty until lookUp() runs, and emptied again by cancelLookUp(). The settings-feeds stop
    // tests it before calling, so a cancelled look-up goes unanswered.
    std::function<void(const FeedLookup::Answer&)> pending;
};

// Turns a window into the owning QWidget pointer every stop returns.
template <typename W>
std::unique_ptr<QWidget> shown(std::unique_ptr<W> window) {
    // Owned by the tour, whatever the window does on close.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // Shown before it is returned, so the tests can check isVisible() straight away.
    window->show();
    return window;
}

} // namespace

WindowTour::WindowTour(Language language) : m_language(language) {
    // The defaults always load first. For Arabic the parsed document is loaded after them, and
    // only when it parses.
    m_labels.loadDefaults(settings, u"https://zavnews.example/"_s);
    if (language == Language::Arabic) {
        const XmlDocument document = XmlDocument::parse(readSource(u"arabic"_s));
        if (document.isLoaded())
            m_labels.loadFromDocument(document, settings);
    }
    // Widgets take the application's layout direction when they are created, so it must be set
    // before any stop builds a window. It is application-wide, which is why the destructor resets
    // it.
    QApplication::setLayoutDirection(labelDirection(m_labels));
    // The list and both languages go into the temporary directory, enciphered with the tour's
    // crypt and named without an extension. The strip, the language dialog and the splash read
    // them from there. An empty source is stored as well.
    for (const QString& name : {u"list"_s, u"english"_s, u"arabic"_s})
        EncipheredFile::store(crypt, readSource(name), languagesDir() + name);
    // The value matches languageName(), so windows that read the selected language find the file
    // stored above.
    settings.user.insert(u"SelectedLanguage"_s, language == Language::Arabic ? u"arabic"_s : u"english"_s);
    settings.machine.insert(u"Categories"_s, u"World$Business$اقتصاد"_s);
    // Assigned after the inserts above, so the platform side sees the selected language too.
    platform.settings.user = settings.user;
}

// Each test builds a fresh tour, so the next one starts left-to-right whatever language this one
// used.
WindowTour::~WindowTour() { QApplication::setLayoutDirection(Qt::LeftToRight); }

// Any language other than Arabic maps to "english". The name serves for source files, settings,
// picture names and failure messages.
QString WindowTour::languageName(Language language) {
    return language == Language::Arabic ? u"arabic"_s : u"english"_s;
}

QString WindowTour::text(const char* key) const { return m_labels.text(QString::fromLatin1(key)); }

QString WindowTour::sampleHeadline() const {
    return m_language == Language::Arabic ? u"أمطار غزيرة متوقعة الليلة في حي الحدائق"_s
                                          : u"Heavy rain expected tonight in the garden district"_s;
}

// A function-local static, built on the first call and shared by every tour. Each factory gets the
// tour, so its window uses that tour's fakes and labels. The list order is the order in which the
// tests visit the stops.
const QList<WindowTour::Stop>& WindowTour::stops() {
    static const QList<Stop> all{
        {u"strip"_s, Escape::Ignored,
         [](WindowTour& t) {
             auto strip = std::make_unique<TickerWindow>(
                 t.platform.platform(), SiteDefaults::builtIn(),
                 LanguageChoice{t.languagesDir(), languageName(t.language()), QString(), {}});
             // Sized and laid out explicitly before showing, so the text check measures the strip
             // as laid out.
             strip->resize(1000, 30);
             strip->layoutStrip();
             return shown(std::move(strip));
         }},
        {u"menus"_s, Escape::Ignored,
         [](WindowTour& t) {
             // Pictures of the options menu and of the strip menu (offline), as the strip opens them.
             auto strip = std::make_unique<TickerWindow>(
                 t.platform.platform(), SiteDefaults::builtIn(),
                 LanguageChoice{t.languagesDir(), languageName(t.language()), QString(), {}});
             // Menus are pop-ups, so each one is grabbed into a pixmap and the pictures sit side
             // by side in one frameless widget. The labels hold pixmaps and no text, so
             // clippedTexts finds nothing here; the stop mainly serves the pictures.
             strip->categories().showOfflineEntries();
             // The strip is destroyed when this lambda returns. The pixmaps are values and stay
             // with the labels.
             auto* both = new QWidget(nullptr, Qt::FramelessWindowHint);
             both->setObjectName(u"menus"_s);
             auto* row = new QHBoxLayout(both);
             for (QMenu* menu : {strip->desktop().optionsMenu().menu(), strip->categories().appBarMenu()}) {
                 auto* picture = new QLabel(both);
                 picture->setObjectName(menu->objectName());
                 // Sized before grabbing, so the picture covers every entry.
                 menu->adjustSize();
                 picture->setPixmap(menu->grab());
                 row->addWidget(picture, 0, Qt::AlignTop);
             }
             return shown(std::unique_ptr<QWidget>(both));
         }},
        {u"about"_s, Escape::Closes,
         [](WindowTour& t) {
             return shown(std::make_unique<AboutWindow>(
                 AboutWindow::Content{QString(), u"https://zavnews.example/"_s, t.text("close")}, t.shell));
         }},
        {u"flash-news"_s, Escape::NeverFocused,
         [](WindowTour& t) {
             auto popup = std::make_unique<FlashNewsPopup>(
                 FlashNewsPopup::Content{t.sampleHeadline(), t.sampleHeadline(), QString(), t.text("cmd-ok"), 5},
                 t.shell);
             // showAt() shows the popup itself, so this does by hand what shown() does. Opacity is
             // set to full after it has been shown.
             popup->setAttribute(Qt::WA_DeleteOnClose, false);
             popup->showAt(QPoint(40, 40));
             popup->setWindowOpacity(1.0);
             return std::unique_ptr<QWidget>(std::move(popup));
         }},
        {u"archive"_s, Escape::Closes,
         [](WindowTour& t) {
             const ArchiveDialog::Texts texts{t.text("archive-title"), t.text("select-date"), t.text("cmd-ok"),
                                              t.text("cmd-cancel")};
             // A fixed day and start string rather than the clock, so the calendar is the same on
             // every run.
             return shown(std::make_unique<ArchiveDialog>(
                 texts, ArchiveRules::calendarRange(QDate(2026, 12, 13), u"01-01-2024"_s)));
         }},
        {u"update"_s, Escape::Closes,
         [](WindowTour& t) {
             // The links point at the local machine, so nothing leaves the host.
             const UpdatesSection updates{
                 u"quarranews-final-1.1"_s,         u"minor"_s,      u"http://127.0.0.1:1/notes.html"_s,
                 u"http://127.0.0.1:1/setup.deb"_s, u"01-02-2026"_s, QString()};
             return shown(std::make_unique<UpdateDialog>(
                 updates, false,
                 UpdateDialogContext{t.settings, t.shell, t.prompter, t.labels(), t.languagesDir() + u"install/"_s,
                                     InstallerRequest{}}));
         }},
        {u"settings"_s, Escape::Closes,
         [](WindowTour& t) {
             // These statics live for the whole run, so they outlive every dialog built here. They
             // are shared by both languages.
             static test::StillSettingsTarget target;
             static StillFeeds feeds;
             auto dialog = std::make_unique<SettingsDialog>(t.labels(), t.settings, t.prompter, target);
             dialog->addFeedsPage(feeds);
             dialog->prepareToShow();
             return shown(std::move(dialog));
         }},
        {u"settings-feeds"_s, Escape::Closes,
         [](WindowTour& t) {
             static test::StillSettingsTarget target;
             static StillFeeds feeds;
             auto dialog = std::make_unique<SettingsDialog>(t.labels(), t.settings, t.prompter, target);
             dialog->addFeedsPage(feeds);
             dialog->prepareToShow();
             // Page 1 is opened, and the feeds page is then reached through feedsPage.
             dialog->showPage(1);
             FeedsPage& page = *dialog->feedsPage;
             // Selects the first feed, types a site address and presses add. If that started a
             // look-up, it is answered as a page naming two feeds, one titled and one not.
             page.feedsTree->setCurrentItem(page.feedsTree->topLevelItem(0));
             page.addressEdit->setText(u"https://harbour.example/"_s);
             page.addButton->click();
             if (feeds.pending)
                 feeds.pending({FeedLookup::Answer::Kind::Page,
                                u"https://harbour.example/"_s,
                                {},
                                {{u"https://harbour.example/rss.xml"_s, u"News"_s, u"application/rss+xml"_s},
                                 {u"https://harbour.example/atom.xml"_s, {}, u"application/atom+xml"_s}},
                                {}});
             return shown(std::move(dialog));
         }},
        {u"default-news"_s, Escape::Stays,
         [](WindowTour& t) {
             return shown(std::make_unique<DefaultNewsDialog>(
                 t.settings, DefaultNewsCaptions{t.text("default-news-title"), t.text("select-default-news"),
                                                 t.text("cmd-ok"), productIcon(28)}));
         }},
        {u"language"_s, Escape::Stays,
         [](WindowTour& t) { return shown(std::make_unique<LanguageDialog>(t.crypt, t.languagesDir())); }},
        {u"welcome"_s, Escape::Closes,
         [](WindowTour& t) {
             auto splash =
                 std::make_unique<WelcomeSplash>(t.settings, t.prompter, t.crypt, t.languagesDir(), QString(), nullptr);
             splash->prepareToShow();
             // Returned without shown(): neither is delete-on-close cleared nor is show() called
             // here.
             return std::unique_ptr<QWidget>(std::move(splash));
         }},
        {u"headline"_s, Escape::NeverFocused,
         [](WindowTour& t) {
             auto popup = std::make_unique<HeadlinePopup>();
             // The long text repeats the headline, so the popup has to fit more than one
             // headline's length.
             popup->setTexts(t.sampleHeadline(), t.sampleHeadline() + u". "_s + t.sampleHeadline(),
                             u"Sun, 13 Dec 2026 15:00:00 GMT"_s);
             popup->applyEdge(u"Up"_s);
             return shown(std::move(popup));
         }},
        {u"clock"_s, Escape::NeverFocused, [](WindowTour&) { return shown(std::make_unique<ClockWindow>(QString())); }},
        {u"energy"_s, Escape::NeverFocused,
         [](WindowTour& t) { return shown(std::make_unique<EnergyWindow>(t.shell)); }},
        {u"expanded-ad"_s, Escape::NeverFocused,
         [](WindowTour& t) {
             // Stubs: the edge is "Up", the second text is empty, the action does nothing and no
             // point counts as inside. The window needs no strip behind it.
             ExpandedAdWindow::Context context{[] { return u"Up"_s; }, [] { return QString(); }, [] {},
                                               [](QPoint) { return false; }};
             return shown(std::make_unique<ExpandedAdWindow>(t.shell, context));
         }},
    };
    return all;
}

QStringList clippedTexts(const QWidget& window) {
    QStringList out;
    // Empty text is never reported. Other text is reported when it needs more than the room in
    // either dimension. For example, a widget "ok" whose text "OK" needs 40 x 16 in 30 x 20 gives
    // `ok "OK" needs 40 x 16 in 30 x 20`.
    const auto check = [&out](const QWidget* widget, const QString& text, QSize need, QRect room) {
        if (text.isEmpty() || (need.width() <= room.width() && need.height() <= room.height()))
            return;
        out << u"%1 \"%2\" needs %3 x %4 in %5 x %6"_s.arg(widget->objectName(), text)
                   .arg(need.width())
                   .arg(need.height())
                   .arg(room.width())
                   .arg(room.height());
    };
    // findChildren searches all descendants. Separate windows and widgets hidden relative to this
    // window are skipped.
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->isWindow() || !widget->isVisibleTo(&window))
            continue;
        // Polished first, so font and style are the ones the window will draw with.
        widget->ensurePolished();
        const QFontMetrics metrics(widget->font());
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            const int margin = label->margin();
            // The room is the contents rectangle shrunk by the label's margin on every side.
            const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
            // Wrapped text cannot run out sideways, so only the height needed at the current width
            // is compared with the whole rect.
            if (label->wordWrap())
                check(label, label->text(), QSize(0, label->heightForWidth(label->width())), QRect(label->rect()));
            else
                check(label, label->text(), metrics.size(0, label->text()), room);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            // Measured with mnemonics shown, so an '&' marker does not count toward the width. The
            // room is the style's own contents rectangle.
            check(button, button->text(), metrics.size(Qt::TextShowMnemonic, button->text()), room);
        } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = box->text();
            const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
            check(box, box->text(), metrics.size(Qt::TextShowMnemonic, box->text()), room);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.currentText = combo->currentText();
            const QRect room =
                combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
            // Only the current text is checked, against the edit field; the other items of the
            // list are not measured.
            check(combo, combo->currentText(), metrics.size(0, combo->currentText()), room);
        }
    }
    return out;
}

} // namespace zavnews::test
