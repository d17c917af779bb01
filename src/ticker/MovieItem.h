#pragma once

#include "MoviePlayer.h"

namespace zavnews {

// A movie advertisement of the strip: always 300 x 28, stopped until clicked.
class MovieItem : public MoviePlayer {
    Q_OBJECT
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 28;

    explicit MovieItem(QWidget* parent = nullptr);

Q_SIGNALS:
    void entered();
    void left();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

} // namespace zavnews
