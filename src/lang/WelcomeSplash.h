#pragma once

#include "lang/LanguageChoice.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;

namespace zavnews {

class OneCrypt;
class Prompter;
class SettingsStore;

// The first-run language question's answer: the chosen file (may be empty) and the list status.
struct LanguageAnswer {
    QString file;
    QString listStatus;
};

// The welcome splash, the first window of every run: it finds the interface language (asking on
// the very first run), checks that its file can be read, shows the welcome picture with a
// countdown in that language and then hands over to the ticker window.
class WelcomeSplash : public QWidget {
    Q_OBJECT
public:
    using LanguageAsker = std::function<LanguageAnswer(const QString& languagesDir)>;

    WelcomeSplash(SettingsStore& settings, Prompter& prompter, const OneCrypt& crypt, QString languagesDir,
                QString welcomePicturePath, LanguageAsker askLanguage, QWidget* parent = nullptr);

    // Runs once the ticker window is to be created; the splash is hidden by then.
    void setHandOff(std::function<void()> handOff) { m_handOff = std::move(handOff); }

    // The start sequence: language, language file, picture and caption; then shown, counting down.
    void prepareToShow();
    // One countdown step; the step that shows 0 hands over. A click on the splash hands over at once.
    void onSplashTimer();

    LanguageChoice choice() const { return m_choice; }
    int displaySeconds() const { return m_displaySeconds; }
    QString splashCaption() const { return m_caption; }

    QLabel* pictureLabel = nullptr;
    QLabel* countdownLabel = nullptr;
    QLabel* productLabel = nullptr;
    QLabel* productSuffixLabel = nullptr;
    QLabel* makerCompanyLabel = nullptr;
    QTimer splashTimer;

    static QString defaultCaption();
    // However long a server or the hive asks for, the splash goes after this.
    static constexpr int kLongestDisplaySeconds = 30;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void checkLanguageFile();
    void placePicture();
    void placeCaption();
    void handOff();

    SettingsStore& m_settings;
    Prompter& m_prompter;
    const OneCrypt& m_crypt;
    QString m_picturePath;
    LanguageAsker m_askLanguage;
    std::function<void()> m_handOff;
    LanguageChoice m_choice;
    QString m_caption;
    QString m_notFoundMessage;
    QString m_corruptMessage;
    int m_displaySeconds = 3;
    int m_elapsed = 0;
};

} // namespace zavnews
