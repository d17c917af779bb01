#pragma once

#include <QObject>

class QWidget;

namespace zavnews {

// Tells screen readers what a pop-up says each time it opens: its texts (the labels on it, in
// order) become its accessible name and description, and an alert event goes out.
class ShowAnnouncer final : public QObject {
    Q_OBJECT
public:
    // The announcer lives as a child of `popup`.
    static void attach(QWidget* popup);
    // The text a screen reader is given for `popup`.
    static QString spokenText(const QWidget* popup);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ShowAnnouncer(QWidget* popup);
    void announce(QWidget* popup);
};

} // namespace zavnews
