#pragma once

#include "PopupWindow.h"

class QFrame;
class QLabel;

namespace zavnews {

// The description popup: the source site, summary and date of the headline under the pointer,
// in a translucent black balloon that points at the strip. The mouse passes through it.
class HeadlinePopup : public PopupWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 354;
    static constexpr int kHeight = 135;
    static constexpr qreal kOpacity = 180.0 / 255.0;

    explicit HeadlinePopup(QWidget* parent = nullptr);

    // The outline and the panel's place for a strip docked at "Up" or "Down".
    void applyEdge(const QString& dockedEdge);
    void setTexts(const QString& heading, const QString& description, const QString& pubDate);

    QFrame* descriptionPanel = nullptr;
    QLabel* headingLabel = nullptr;
    QLabel* descriptionLabel = nullptr;
    QLabel* dateLabel = nullptr;
    QLabel* dropButton = nullptr;
};

} // namespace zavnews
