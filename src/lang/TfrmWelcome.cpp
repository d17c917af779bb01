/*
 * Runs the start-up splash. FormShow reads the saved language and the two language-file messages
 * from the user settings, and asks through the supplied asker when no language is saved. It then
 * checks the file, which sets the caption and the choice's language status. Next it sizes the
 * window from the picture, places the caption against that size, centres the window and starts a
 * one-second countdown. The countdown's last tick or a click ends in handOff, which stops the
 * timer, hides the window and calls the hand-off callback when one is set.
 */
#include "lang/TfrmWelcome.h"

#include "core/BoundedNumber.h"
#include "core/PictureDecoder.h"
#include "feeds/FeedText.h"
#include "lang/LanguageFile.h"
#include "platform/Log.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {
// Width of the green border in pixels: the picture sits this far in from every edge, and the
// window grows by twice this.
constexpr int kFrame = 3;
}

QString TfrmWelcome::defaultCaption() { return u"Starting QuarraNews In"_s; }

// Builds the picture and maker labels hidden and the caption label empty; sizes and positions wait
// for FormShow.
TfrmWelcome::TfrmWelcome(SettingsStore& settings, Prompter& prompter, const OneCrypt& crypt, QString languagesDir,
                         QString welcomePicturePath, LanguageAsker askLanguage, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      m_settings(settings), m_prompter(prompter), m_crypt(crypt), m_picturePath(std::move(welcomePicturePath)),
      m_askLanguage(std::move(askLanguage)) {
    m_choice.languagesDir = std::move(languagesDir);
    setObjectName(u"frmWelcome"_s);
    setWindowTitle(u"QuarraNews welcome"_s);
    // With the flags above, the splash stays on top and takes no focus, and showing it does not
    // take activation from the window the user is in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The background is filled white, so the area around the maker labels and under the frame is
    // white whatever the style.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    // Receives the decoded picture in placePicture and stays hidden until one decodes.
    imgWelcome = new QLabel(this);
    imgWelcome->setObjectName(u"imgWelcome"_s);
    imgWelcome->hide();

    // The maker's name, shown when no welcome picture has been downloaded.
    const auto makerLabel = [this](const QString& name, const QString& text, int pixelSize, const QColor& colour) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        QFont font(u"DejaVu Sans"_s);
        font.setPixelSize(pixelSize);
        font.setBold(true);
        label->setFont(font);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
        label->adjustSize();
        label->hide();
        return label;
    };
    lblMaker = makerLabel(u"lblMaker"_s, u"zavnews"_s, 36, QColor(0, 128, 0));
    lblMakerSuffix = makerLabel(u"lblMakerSuffix"_s, u"news ticker"_s, 18, QColor(0, 0, 160));
    lblMakerCompany = makerLabel(u"lblMakerCompany"_s, u"made by the zavnews developers"_s, 14, Qt::darkGray);

    StartingQuarraNewsIn = new QLabel(this);
    StartingQuarraNewsIn->setObjectName(u"StartingQuarraNewsIn"_s);
    StartingQuarraNewsIn->setTextFormat(Qt::PlainText); // the caption comes from the language file
    StartingQuarraNewsIn->setStyleSheet(
        u"QLabel { color: blue; background: #c8f0c8; font-family: Tahoma; font-weight: bold; padding: 1px 4px; }"_s);

    // One tick per second, so m_elapsed counts whole seconds.
    tmrWelcome.setInterval(1000);
    connect(&tmrWelcome, &QTimer::timeout, this, &TfrmWelcome::tmrWelcomeTimer);
}

// Order matters: the language and its file decide the caption, the picture decides the window
// size, and the caption is placed against that size before the window is centred and shown.
void TfrmWelcome::FormShow() {
    m_choice.currentLanguage = m_settings.read(Hive::User, u"SelectedLanguage"_s);
    m_notFoundMessage = m_settings.read(Hive::User, u"MsgLangFileNotExist"_s);
    m_corruptMessage = m_settings.read(Hive::User, u"MsgLangFileCorrupt"_s);
    // Only a run with no saved language asks; with no asker set the language stays empty and the
    // fixed caption is used.
    const bool firstChoice = m_choice.currentLanguage.isEmpty();
    if (firstChoice) {
        if (m_askLanguage) {
            const LanguageAnswer answer = m_askLanguage(m_choice.languagesDir);
            m_choice.currentLanguage = answer.file;
            m_choice.listStatus = answer.listStatus;
        }
    }
    m_displaySeconds = boundedInt(m_settings.read(Hive::Machine, u"WelcomeImageDisplaySeconds"_s),
                                  {"WelcomeImageDisplaySeconds", 0, kLongestDisplaySeconds, 3}, lcLang());

    // Must run before the write below, because it is what sets languageStatus.
    checkLanguageFile();
    // A chosen file that does not read is not remembered: the next start asks again.
    if (firstChoice && m_choice.languageStatus.isEmpty())
        m_settings.write(Hive::User, u"SelectedLanguage"_s, m_choice.currentLanguage);
    placePicture();
    placeCaption();

    // Reset so a second FormShow counts down from the full time again.
    m_elapsed = 0;
    // Centres using the size fixed by placePicture: a 470 by 360 window on a 1920 by 1080 screen
    // lands at (725, 360). With no primary screen the position is left as it is.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    // Started after show(), so the first tick, one second later, finds the window visible.
    tmrWelcome.start();
    qCInfo(lcLang) << "welcome splash shown for" << m_displaySeconds << "s";
}

// Every early return leaves the fixed caption from defaultCaption, set first for that reason.
void TfrmWelcome::checkLanguageFile() {
    m_caption = defaultCaption();
    const QString file = m_choice.currentLanguage;
    // No language chosen means no check, no status and no message.
    if (file.isEmpty())
        return;
    if (!LanguageFile::exists(m_choice.languagesDir, file)) {
        qCWarning(lcLang) << "the chosen language file" << file << "does not exist";
        m_choice.languageStatus = u"NotFound"_s;
        // Shown only when the settings hold a text; the corrupt case below falls back to a fixed
        // English text instead.
        if (!m_notFoundMessage.isEmpty())
            m_prompter.inform(m_notFoundMessage);
        return;
    }
    const XmlDocument document = LanguageFile::read(m_crypt, m_choice.languagesDir + file);
    if (!document.isLoaded()) {
        m_choice.languageStatus = u"Corrupted"_s;
        m_prompter.inform(m_corruptMessage.isEmpty() ? u"Language File Corrupted"_s : m_corruptMessage);
        return;
    }
    m_caption = FeedText::trimBlanks(document.documentElement().childText("starting-quarranews-in"));
}

// A path that is empty, missing or undecodable gives the fixed 470 by 360 window with the three
// maker labels; a decoded picture sizes the window itself.
void TfrmWelcome::placePicture() {
    QPixmap picture;
    if (!m_picturePath.isEmpty() && QFile::exists(m_picturePath)) {
        const DecodedPicture decoded = PictureDecoder::decode(m_picturePath, PictureUse::Window);
        if (decoded.image.isNull())
            qCWarning(lcLang) << "welcome picture" << m_picturePath << "not shown:" << decoded.problem;
        else
            picture = QPixmap::fromImage(decoded.image);
    }
    if (!picture.isNull()) {
        imgWelcome->setPixmap(picture);
        imgWelcome->setGeometry(kFrame, kFrame, picture.width(), picture.height());
        imgWelcome->show();
        // A 400 by 300 picture gives a 406 by 306 window with the picture at (3, 3).
        setFixedSize(picture.width() + 2 * kFrame, picture.height() + 2 * kFrame);
        return;
    }
    setFixedSize(470, 360);
    lblMaker->move(48, 32);
    lblMakerSuffix->move(255, 61);
    lblMakerCompany->move(127, 261);
    for (QLabel* label : {lblMaker, lblMakerSuffix, lblMakerCompany})
        label->show();
}

// Needs the final window size, so it runs after placePicture. It centres the label horizontally 5
// pixels above the bottom edge, so a 200-wide label in the 470-wide window goes to x 135.
void TfrmWelcome::placeCaption() {
    StartingQuarraNewsIn->setText(m_caption);
    StartingQuarraNewsIn->adjustSize();
    StartingQuarraNewsIn->move((width() - StartingQuarraNewsIn->width()) / 2,
                               height() - StartingQuarraNewsIn->height() - 5);
}

// Shows the seconds left, then counts the tick. With 3 seconds the ticks show 3, 2, 1 and 0, and
// the fourth tick (m_elapsed 4) hands over. With 0, the first tick shows 0 and hands over.
void TfrmWelcome::tmrWelcomeTimer() {
    StartingQuarraNewsIn->setText(m_caption + u' ' + QString::number(m_displaySeconds - m_elapsed));
    StartingQuarraNewsIn->adjustSize();
    StartingQuarraNewsIn->repaint();
    ++m_elapsed;
    if (m_elapsed <= m_displaySeconds)
        return;
    handOff();
}

// Stops the timer first so no later tick or click calls this again; clearing drops the label's
// pixmap once the splash is gone.
void TfrmWelcome::handOff() {
    tmrWelcome.stop();
    hide();
    imgWelcome->clear();
    if (m_handOff)
        m_handOff();
}

// A 3-pixel pen is centred on its path, so insetting the rectangle by 1.5 keeps the whole stroke
// inside the window, on the pixels the picture's kFrame offset leaves free; the miter join keeps
// the corners square.
void TfrmWelcome::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    QPen pen(QColor(0, 128, 0), kFrame);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(QRectF(rect()).adjusted(kFrame / 2.0, kFrame / 2.0, -kFrame / 2.0, -kFrame / 2.0));
}

// Acts only while counting, so a click after hand-off does nothing more; the event is accepted
// either way.
void TfrmWelcome::mousePressEvent(QMouseEvent* event) {
    // A click ends the wait: the splash never stands in the user's way.
    if (tmrWelcome.isActive()) {
        qCInfo(lcLang) << "welcome splash dismissed by a click";
        handOff();
    }
    event->accept();
}

void TfrmWelcome::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    qCInfo(lcLang) << "welcome splash hidden";
}

} // namespace zavnews
