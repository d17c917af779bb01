// Text from the service, the hive and language files reaches labels, hints, message boxes and
// tooltips as text: markup in it is shown, never run.
#include "FakeInstanceGuard.h"
#include "FakePlatform.h"
#include "InstallTree.h"
#include "app/chains/Pipeline.h"
#include "app/commands/DesktopComponents.h"
#include "app/dialogs/ServerWindows.h"
#include "app/dialogs/TickerDialogs.h"
#include "app/root/ProcessEntry.h"
#include "app/root/TickerWindow.h"
#include "app/strip/StripControls.h"
#include "desktop/HintWindow.h"
#include "feeds/AdItem.h"
#include "net/EncipheredFile.h"
#include "platform/MessageBoxPrompter.h"
#include "platform/PlainToolTip.h"
#include "ticker/HeadlinePopup.h"
#include "windows/ExpandedAdWindow.h"
#include "windows/FlashNewsPopup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

namespace {

// Markup that, run, would load a file as a picture, make bold text and a link to a local file.
const QString kMarkup = u"<img src=\"/dev/zero\"><b>bold</b><a href=file:///etc/passwd>link</a>"_s;

// Returns an empty array when the file cannot be opened, so a missing source gives an empty
// language file.
QByteArray readSource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The English language file with the markup in front of every text.
QByteArray markupLanguageFile() {
    // The English file from the source tree is the base, so every text the application looks up
    // exists and carries the markup.
    QString xml = QString::fromUtf8(readSource(QStringLiteral(ZAVNEWS_DATA_SOURCES) + u"/languages/english.xml"_s));
    const QString escaped = kMarkup.toHtmlEscaped();
    // The pattern matches only leaf elements, whose content has no tags, and the backreference
    // makes the closing tag match the opening one. For example, <title>News</title> becomes
    // <title>&lt;img ...News</title>. The markup is escaped so the XML stays well formed, and
    // reading the file gives back the raw markup.
    xml.replace(QRegularExpression(u"<([a-z0-9-]+)>([^<]*)</\\1>"_s), u"<\\1>"_s + escaped + u"\\2</\\1>"_s);
    return xml.toUtf8();
}

// The feed holds one item, which is just enough to give the ticker a headline to show.
QByteArray newsFeed() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss><channel><title>t</title>"
           "<item><title>Headline</title><description>d</description><link>https://zavnews.test/1</link></"
           "item>"
           "</channel></rss>";
}

// What a label shows, as seen when the check ran.
struct Seen {
    // The label's object name, which the test matches against.
    QString where;
    QString text;
    // The label's text format, which the test expects to be plain text.
    Qt::TextFormat format = Qt::AutoText;
};

class ServerText : public testing::Test {
public:
    // Marks the install as done, points app data at a temporary folder and stores the markup
    // language file and a cached news feed. It also sets machine settings so the ticker starts
    // with the markup in its title.
    void SetUp() override {
        fake.folders.exeDir = install.binDir();
        ASSERT_TRUE(install.markInstalled());
        fake.folders.appData = data.path();
        site = SiteDefaults::builtIn();
        // A news service that cannot be reached.
        site.primaryServer = u"http://127.0.0.1:9/"_s;
        site.probeTarget1 = site.probeTarget2 = u"http://127.0.0.1:9/"_s;
        store(u"languages/markup"_s, markupLanguageFile());
        store(u"data/cache/news/world"_s, newsFeed());
        fake.settings.machineKeys.insert(u"AppInstalled"_s);
        fake.settings.machine.insert(u"ConnectionEstablished"_s, QString());
        fake.settings.machine.insert(u"Title"_s, u"World "_s + kMarkup);
        fake.settings.machine.insert(u"XMLNewsFile"_s, u"world"_s);
        fake.settings.machine.insert(u"XMLAdsFile"_s, QString());
    }

    // Files go under the "Quarra News" folder in app data, written through the ticker's
    // enciphering. Parent folders are made first. A failed ASSERT here ends only this helper, not
    // the calling test.
    void store(const QString& relativePath, const QByteArray& plain) {
        const QString path = data.path() + u"/Quarra News/"_s + relativePath;
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(EncipheredFile::store(crypt, plain, path));
    }

    // Showing the ticker and flushing posted events makes sure its labels are filled before they
    // are checked. The result is null when the entry does not start a ticker, and callers assert
    // on that.
    std::unique_ptr<TickerWindow> start() {
        ProcessEntry entry(fake.platform(), guard, site);
        auto ticker = entry.start(LanguageChoice{{}, u"markup"_s, {}, {}});
        if (ticker) {
            ticker->show();
            QCoreApplication::sendPostedEvents();
        }
        return ticker;
    }

    // Every label of the application that holds the markup, by object name.
    static QList<Seen> labelsWithMarkup() {
        QList<Seen> seen;
        for (QWidget* widget : QApplication::allWidgets())
            if (const auto* label = qobject_cast<QLabel*>(widget); label && label->text().contains(u"<b>bold</b>"_s))
                seen.append(Seen{label->objectName(), label->text(), label->textFormat()});
        return seen;
    }

    // Matches by object name only, so repeated names in the expected list each just require at
    // least one such label.
    static bool shown(const QList<Seen>& seen, const QString& where) {
        return std::any_of(seen.cbegin(), seen.cend(), [&](const Seen& s) { return s.where == where; });
    }

    test::InstallTree install;
    QTemporaryDir data;
    test::FakePlatform fake;
    test::FakeInstanceGuard guard;
    SiteDefaults site;
    OneCrypt crypt;
};

} // namespace

TEST_F(ServerText, everyLabelHintAndMessageBoxShowsMarkupAsItsText) {
    auto ticker = start();
    ASSERT_TRUE(ticker);
    ticker->state().machine.serverCountries = u"Here "_s + kMarkup + u"$There"_s;
    ticker->state().machine.servers[0] = u"http://127.0.0.1:9/"_s;
    ticker->state().serverIndex = u"1"_s;
    ticker->pipeline().applyServerIndex();
    ticker->desktop().hintWindow().showHint(u"Hint "_s + kMarkup, QPoint(10, 10));
    ticker->dialogs().openSettings();
    ticker->state().connectionStatus = u"Connection"_s;
    ticker->serverWindows().openArchiveDialog();
    QList<Seen> inDefaultNews;
    // The dialog's labels are collected while it is open, through the fake dialog answer, because
    // they may be gone once it closes.
    fake.dialogs.answer = [&](QDialog&) { inDefaultNews = labelsWithMarkup(); };
    ticker->dialogs().showDefaultNewsDialog();

    ExpandedAdWindow expanded(fake.shell, {[] { return u"Up"_s; }, [this] { return data.path() + u"/"_s; }, {}, {}});
    AdItem ad;
    // The picture file does not exist, so what the window shows rests on the caption, the link and
    // the tooltip.
    ad.subexp = u"missing.jpg"_s;
    ad.subexpText = u"Caption "_s + kMarkup;
    ad.subexpLink = u"https://zavnews.test/"_s + kMarkup;
    expanded.fillFrom(ad);
    HeadlinePopup description;
    description.setTexts(u"Site "_s + kMarkup, u"Summary "_s + kMarkup, u"Date "_s + kMarkup);
    FlashNewsPopup flash(FlashNewsPopup::Content{u"Flash "_s + kMarkup, u"Message "_s + kMarkup, {}, u"OK"_s, 5},
                         fake.shell);

    // The service's notice replayed while the service is suspended, on a second ticker.
    fake.settings.machine.insert(u"RunService"_s, u"no"_s);
    fake.settings.machine.insert(u"Message"_s, u"Notice "_s + kMarkup);
    auto suspended = start();
    ASSERT_TRUE(suspended);

    QList<Seen> seen = labelsWithMarkup() + inDefaultNews;
    for (const QString& where : {u"menuLabel"_s, u"serverCountriesLabel"_s, u"QuarraNews hint"_s, u"titleLabel"_s,
                                 u"titleLabel"_s, u"promptLabel"_s, u"titleLabel"_s, u"promptLabel"_s, u"textLabel"_s,
                                 u"Heading"_s, u"Description"_s, u"PubDate"_s, u"titleLabel"_s, u"messageLabel"_s})
        EXPECT_TRUE(shown(seen, where)) << qPrintable(where) << " does not show the text";
    EXPECT_EQ(suspended->strip().invalidAddressLabel->text(), u"Notice "_s + kMarkup);
    EXPECT_EQ(ticker->strip().menuLabel->text(), u"World "_s + kMarkup);
    // Every label holding the markup must be set to plain text, so tags are shown as characters.
    for (const Seen& s : std::as_const(seen))
        EXPECT_EQ(s.format, Qt::PlainText) << qPrintable(s.where) << " would run the markup in " << qPrintable(s.text);

    // Qt's own tooltip guesses the format: the expanded ad's hint reaches it escaped, so it shows
    // exactly the address and loads no picture.
    const QString tip = expanded.pictureLabel->toolTip();
    ASSERT_FALSE(tip.isEmpty());
    // The tooltip is taken as rich text, so its safety rests on the escaping: rendered, it gives
    // back exactly the link.
    EXPECT_TRUE(Qt::mightBeRichText(tip));
    QTextDocument rendered;
    rendered.setHtml(tip);
    EXPECT_EQ(rendered.toPlainText(), ad.subexpLink);

    // Message boxes: the text as it stands.
    const auto openBox = []() -> QMessageBox* {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
                return box;
        return nullptr;
    };
    Seen box;
    // inform blocks in the box's own event loop, so a timer polling every 20 ms records the open
    // box and accepts it.
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (QMessageBox* open = openBox()) {
            box = Seen{u"message box"_s, open->text(), open->textFormat()};
            open->accept();
        }
    });
    answer.start();
    // If the box is still open after five seconds, it is rejected so the test cannot hang.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        if (QMessageBox* stuck = openBox())
            stuck->reject();
    });
    watchdog.start(5000);
    MessageBoxPrompter().inform(u"Language file "_s + kMarkup);
    answer.stop();
    EXPECT_EQ(box.text, u"Language file "_s + kMarkup);
    EXPECT_EQ(box.format, Qt::PlainText);
}

// The escaped tooltip must still count as rich text and, rendered, give every character back as it
// stands, including double blanks and the line break. No object replacement character appears,
// which means no picture was loaded.
TEST(PlainToolTip, showsEveryCharacterAsItStands) {
    for (const QString& text :
         {u"<img src=\"/dev/zero\">"_s, u"<b>bold</b> &amp; &lt;"_s, u"a & b"_s, u"<a href=file:///etc/passwd>x</a>"_s,
          u"two  blanks\nnext line"_s, u"<!DOCTYPE html>"_s, u"plain"_s}) {
        const QString tip = plainToolTip(text);
        EXPECT_TRUE(Qt::mightBeRichText(tip)) << qPrintable(text);
        QTextDocument rendered;
        rendered.setHtml(tip);
        EXPECT_EQ(rendered.toPlainText(), text);
        EXPECT_FALSE(rendered.toPlainText().contains(QChar::ObjectReplacementCharacter))
            << "no picture in " << qPrintable(text);
    }
    // Empty text gives an empty tooltip, so no empty tip is shown.
    EXPECT_TRUE(plainToolTip(QString()).isEmpty()) << "no text, no tooltip";
}
