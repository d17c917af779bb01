#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace zavnews {

class Shell;

// The about window: the server's about picture (imagesDir + "about.jpg") in a green frame, or a
// text layout with the maker's names when there is none. A line at the top holds the web address,
// the version and a close button that looks like a link and takes the focus; Escape or Enter also
// close the window. It can be dragged by any point.
class AboutWindow : public QWidget {
    Q_OBJECT
public:
    struct Content {
        QString picturePath; // imagesDir + "about.jpg"
        QString webAddress;
        QString closeCaption;
    };

    AboutWindow(const Content& content, Shell& shell, QWidget* parent = nullptr);

    // Whether the picture was shown (false: the text layout).
    bool showsPicture() const { return m_showsPicture; }

    QLabel* pictureLabel;
    QLabel* webSiteLink;
    QLabel* versionLabel;
    QPushButton* closeLink;
    QLabel* productLabel;
    QLabel* productSuffixLabel;
    QLabel* makerCompanyLabel;

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool loadPicture(const QString& path);
    void showTextLayout();
    void layoutTopLine();
    void setLinkHover(QWidget* link, bool on);

    Shell& m_shell;
    QString m_webAddress;
    bool m_showsPicture = false;
    QPoint m_dragOffset;
    bool m_dragging = false;
};

} // namespace zavnews
