#pragma once

#include "SwfHeader.h"

#include <QString>
#include <QWidget>

namespace zavnews {

// Stands in for a Flash player. No Flash runtime exists on Linux, so a movie is shown as a still
// in the colour its file names (stage size and background from the file's header) with a sign
// while it "plays". A movie file that does not exist leaves the player empty.
class MoviePlayer : public QWidget {
    Q_OBJECT
public:
    explicit MoviePlayer(QWidget* parent = nullptr);

    void setMovie(const QString& path);
    QString movie() const { return m_movie; }
    void setPlaying(bool playing);
    bool playing() const { return m_playing; }
    // An explicit background colour; empty lets the movie's own colour show.
    void setBGColor(const QString& color);
    QString bgColor() const { return m_bgColor; }

    void Play();
    void StopPlay();
    // Stops and empties the player, as the expanded view does before it hides.
    void stopOperation();

    bool hasMovie() const { return m_header.valid; }
    const SwfHeader& header() const { return m_header; }
    QColor shownColor() const;

Q_SIGNALS:
    // What the player shows changed.
    void lookChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void changed();

    QString m_movie;
    QString m_bgColor;
    SwfHeader m_header;
    bool m_playing = false;
};

} // namespace zavnews
