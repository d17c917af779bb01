#pragma once

#include <QLoggingCategory>
#include <QWidget>

namespace zavnews {

// A pop-up beside the strip: frameless, above all other windows, never in a taskbar or window
// switcher and never taking the keyboard focus. It logs each showing and hiding under its name.
class PopupWindow : public QWidget {
    Q_OBJECT
public:
    using Category = const QLoggingCategory& (*)();

    // `name` is the X11 window name, such as "QuarraNews description".
    PopupWindow(const QString& name, Category category, QWidget* parent = nullptr);

    // Whether the pointer is inside the window's rectangle now.
    bool pointerInside() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Category m_category;
};

} // namespace zavnews
