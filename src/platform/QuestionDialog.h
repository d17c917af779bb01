#pragma once

#include <QDialog>
#include <QLoggingCategory>

namespace zavnews {

// A frameless, modal question on top of everything, in the ticker's grey with a black frame, centred on
// the primary screen. Only its own OK answers it: Escape and the window manager's close are refused
// until the subclass calls markAnswered(). Shown and hidden are logged as "<what> shown/hidden".
class QuestionDialog : public QDialog {
    Q_OBJECT
public:
    using Category = const QLoggingCategory& (*)();

    QuestionDialog(const QString& title, QSize size, Category category, QString what, QWidget* parent);

public Q_SLOTS:
    void reject() override;

protected:
    // Fills the controls just before the dialog first shows.
    virtual void prepareToShow() = 0;
    void markAnswered() { m_answered = true; }
    // In a right-to-left language, moves every control to its mirror place, so the question reads
    // from the right. Call once, after the controls are placed.
    void mirrorForRightToLeft();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Category m_category;
    QString m_what;
    bool m_answered = false;
};

} // namespace zavnews
