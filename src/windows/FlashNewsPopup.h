#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPropertyAnimation;
class QPushButton;

namespace zavnews {

class Shell;

// The flash news popup: a small dim window by the strip that fades in, stays a few seconds and
// fades out. It never takes the focus. The title and the message open the item's links.
class FlashNewsPopup : public QWidget {
    Q_OBJECT
public:
    struct Content {
        QString title;
        QString message;
        QString link; // one or more addresses joined by "$"
        QString okCaption;
        int displaySeconds = 5;
    };

    FlashNewsPopup(const Content& content, Shell& shell, QWidget* parent = nullptr);

    // Shows the popup at `position` (opacity 0) and starts the fade-in.
    void showAt(const QPoint& position);

    // "IsShowing" from showing until the fade-out starts, then "Closed".
    QString flashState() const { return m_flashState; }
    // "Completed" once the fade-out has ended and the window closes for good.
    QString closeState() const { return m_closeState; }

    // The display clock: one tick a second after the fade-in; public so tests tick it.
    void onDisplayTimer();
    QTimer displayTimer;
    // The fades; tests step them with setCurrentTime.
    QPropertyAnimation* fadeIn() const { return m_fadeIn; }
    QPropertyAnimation* fadeOut() const { return m_fadeOut; }
    int displayTicks() const { return m_ticks; }

    QLabel* titleLabel;
    QLabel* messageLabel;
    QPushButton* okButton;

Q_SIGNALS:
    void okClicked();
    // The fade-out has ended; the window deletes itself next.
    void faded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fadeInDone();
    void fadeOutDone();
    void openLinks();
    void setHover(QLabel* label, bool on);

    Shell& m_shell;
    QString m_link;
    int m_displaySeconds;
    int m_ticks = 0;
    QString m_flashState;
    QString m_closeState;
    QPropertyAnimation* m_fadeIn;
    QPropertyAnimation* m_fadeOut;
};

} // namespace zavnews
