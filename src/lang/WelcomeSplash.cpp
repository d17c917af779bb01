/*
 * Runs the start-up splash. prepareToShow reads the saved language and the two language-file
 * messages from the user settings, asks through the supplied asker when none is saved, and checks
 * the chosen file, which sets the caption and the choice's language status. Only a first choice
 * whose file reads is saved. The picture then fixes the window size, the caption is placed against
 * it, and the window is centred and counts down once a second. The last tick, a click or Escape
 * ends in handOff, which stops the timer, hides the window and calls the hand-off callback when
 * one is set.
 */
#include "lang/WelcomeSplash.h"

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
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {
// Border width in pixels; the picture is inset by it on every side, and the window is two of it
// larger than the picture.
constexpr int kFrame = 3;
}

QString WelcomeSplash::defaultCaption() { return u"Starting QuarraNews In"_s; }

// Builds the children hidden or empty; sizing and placing wait for prepareToShow.
WelcomeSplash::WelcomeSplash(SettingsStore& settings, Prompter& prompter, const OneCrypt& crypt, QString languagesDir,
                         QString welcomePicturePath, LanguageAsker askLanguage, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      m_settings(settings), m_prompter(prompter), m_crypt(crypt), m_picturePath(std::move(welcomePicturePath)),
      m_askLanguage(std::move(askLanguage)) {
    m_choice.languagesDir = std::move(languagesDir);
    setObjectName(u"welcomeSplash"_s);
    setWindowTitle(u"QuarraNews welcome"_s);
    // Together with the no-focus flag above, showing the splash leaves activation where the user
    // has it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    // Gets the decoded picture in placePicture; hidden while none decodes.
    pictureLabel = new QLabel(this);
    pictureLabel->setObjectName(u"pictureLabel"_s);
    pictureLabel->hide();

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
    productLabel = makerLabel(u"productLabel"_s, u"zavnews"_s, 36, QColor(0, 128, 0));
    productSuffixLabel = makerLabel(u"productSuffixLabel"_s, u"news ticker"_s, 18, QColor(0, 0, 160));
    makerCompanyLabel = makerLabel(u"makerCompanyLabel"_s, u"made by the zavnews developers"_s, 14, Qt::darkGray);

    countdownLabel = new QLabel(this);
    countdownLabel->setObjectName(u"countdownLabel"_s);
    countdownLabel->setTextFormat(Qt::PlainText); // the caption comes from the language file
    countdownLabel->setStyleSheet(
        u"QLabel { color: blue; background: #c8f0c8; font-family: Tahoma; font-weight: bold; padding: 1px 4px; }"_s);

    // One step per second; m_elapsed counts these steps.
    splashTimer.setInterval(1000);
    connect(&splashTimer, &QTimer::timeout, this, &WelcomeSplash::onSplashTimer);
}

// The caption depends on the language file and its position on the window size, so the file is
// checked, then the picture placed, then the caption, and only then is the window centred and
// shown.
void WelcomeSplash::prepareToShow() {
    m_choice.currentLanguage = m_settings.read(Hive::User, u"SelectedLanguage"_s);
    m_notFoundMessage = m_settings.read(Hive::User, u"MsgLangFileNotExist"_s);
    m_corruptMessage = m_settings.read(Hive::User, u"MsgLangFileCorrupt"_s);
    // Only a run with no saved language asks; without an asker the language stays empty and
    // checkLanguageFile keeps the fixed caption.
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

    // Runs before the write below because it sets the languageStatus that decides whether the
    // choice is kept.
    checkLanguageFile();
    // A chosen file that does not read is not remembered: the next start asks again.
    if (firstChoice && m_choice.languageStatus.isEmpty())
        m_settings.write(Hive::User, u"SelectedLanguage"_s, m_choice.currentLanguage);
    placePicture();
    placeCaption();

    // A repeated prepareToShow counts down from the full time again.
    m_elapsed = 0;
    // Uses the size fixed by placePicture: 470 by 360 on a 1920 by 1080 primary screen puts the
    // top-left at (725, 360). With no screen the position is kept.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    // Started after show(), so the first tick arrives on a visible window.
    splashTimer.start();
    qCInfo(lcLang) << "welcome splash shown for" << m_displaySeconds << "s";
}

// Resets the caption first, so any early return leaves defaultCaption's text.
void WelcomeSplash::checkLanguageFile() {
    m_caption = defaultCaption();
    const QString file = m_choice.currentLanguage;
    if (file.isEmpty())
        return;
    if (!LanguageFile::exists(m_choice.languagesDir, file)) {
        qCWarning(lcLang) << "the chosen language file" << file << "does not exist";
        m_choice.languageStatus = u"NotFound"_s;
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

// An empty, missing or undecodable picture path gives the fixed 470 by 360 layout with the three
// maker labels.
void WelcomeSplash::placePicture() {
    QPixmap picture;
    if (!m_picturePath.isEmpty() && QFile::exists(m_picturePath)) {
        const DecodedPicture decoded = PictureDecoder::decode(m_picturePath, PictureUse::Window);
        if (decoded.image.isNull())
            qCWarning(lcLang) << "welcome picture" << m_picturePath << "not shown:" << decoded.problem;
        else
            picture = QPixmap::fromImage(decoded.image);
    }
    if (!picture.isNull()) {
        pictureLabel->setPixmap(picture);
        pictureLabel->setGeometry(kFrame, kFrame, picture.width(), picture.height());
        pictureLabel->show();
        // A 400 by 300 picture makes a 406 by 306 window, the picture drawn at (3, 3).
        setFixedSize(picture.width() + 2 * kFrame, picture.height() + 2 * kFrame);
        return;
    }
    setFixedSize(470, 360);
    productLabel->move(48, 32);
    productSuffixLabel->move(255, 61);
    makerCompanyLabel->move(127, 261);
    for (QLabel* label : {productLabel, productSuffixLabel, makerCompanyLabel})
        label->show();
}

// Runs after placePicture because it centres against the final width and sits 5 pixels above the
// bottom; in the 470-wide window a 200-wide label goes to x 135.
void WelcomeSplash::placeCaption() {
    // The first frame already shows the number the first tick shows.
    countdownLabel->setText(m_caption + u' ' + QString::number(m_displaySeconds));
    countdownLabel->adjustSize();
    countdownLabel->move((width() - countdownLabel->width()) / 2,
                               height() - countdownLabel->height() - 5);
}

// Shows the seconds left, then counts. With 3 seconds the splash shows 3 from show() to the second
// tick, then 2, 1 and 0, and the fourth tick (m_elapsed 4) hands over. With 0, the first tick
// hands over.
void WelcomeSplash::onSplashTimer() {
    countdownLabel->setText(m_caption + u' ' + QString::number(m_displaySeconds - m_elapsed));
    countdownLabel->adjustSize();
    countdownLabel->repaint();
    ++m_elapsed;
    if (m_elapsed <= m_displaySeconds)
        return;
    handOff();
}

// The timer stops first, so no later tick, click or Escape calls this twice; the label's pixmap is
// dropped once hidden.
void WelcomeSplash::handOff() {
    splashTimer.stop();
    hide();
    pictureLabel->clear();
    if (m_handOff)
        m_handOff();
}

// The 3-pixel pen straddles its path, so the 1.5 inset keeps the whole stroke on the pixels the
// picture's offset leaves free; the miter join keeps square corners.
void WelcomeSplash::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    QPen pen(QColor(0, 128, 0), kFrame);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.drawRect(QRectF(rect()).adjusted(kFrame / 2.0, kFrame / 2.0, -kFrame / 2.0, -kFrame / 2.0));
}

// Acts only while counting; a click after hand-off is still accepted but does nothing.
void WelcomeSplash::mousePressEvent(QMouseEvent* event) {
    // A click ends the wait: the splash never stands in the user's way.
    if (splashTimer.isActive()) {
        qCInfo(lcLang) << "welcome splash dismissed by a click";
        handOff();
    }
    event->accept();
}

// Other keys, and Escape after hand-off, go to QWidget's handler.
void WelcomeSplash::keyPressEvent(QKeyEvent* event) {
    // Escape ends the wait as a click does: a frameless window has no close box to offer.
    if (event->key() == Qt::Key_Escape && splashTimer.isActive()) {
        qCInfo(lcLang) << "welcome splash dismissed with Escape";
        handOff();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WelcomeSplash::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    qCInfo(lcLang) << "welcome splash hidden";
}

} // namespace zavnews
