#pragma once

#include "ticker/ExpandedAdView.h"
#include "ticker/PopupWindow.h"

#include <functional>

class QLabel;

namespace zavnews {

class MoviePlayer;
class Shell;

// The expanded-ad bubble: an ad's larger picture or movie under its caption, in a speech-bubble
// outline pointing at the strip. It hides, empties its movie and resumes the row when the pointer
// leaves it; a release over the picture opens the ad's link.
class ExpandedAdWindow : public PopupWindow, public ExpandedAdView {
    Q_OBJECT
public:
    struct Context {
        std::function<QString()> dockedEdge;
        std::function<QString()> imagesDir; // ends with "/"
        std::function<void()> resumeScrolling;
        // True when the pointer at this screen point is back on the ad whose view shows: the
        // bubble then stays and the row stays paused.
        std::function<bool(QPoint)> backOnItsAd;
    };

    ExpandedAdWindow(Shell& shell, Context context, QWidget* parent = nullptr);

    bool isShowing() const override { return isVisible(); }
    void hideAndStop() override;
    void fillFrom(const AdItem& ad) override;
    QSize windowSize() const override { return size(); }
    void placeAt(QPoint topLeft) override { move(topLeft); }
    bool holdsPointer() const override { return isVisible() && pointerInside(); }

    // Empties the movie: stopped, then pointed at a file that is not there.
    void stopAdMovie();
    // The outline for the current dock side and size; none for a floating strip.
    void setOutline();
    // The strip moved to another edge: hidden, emptied, shaped for that edge.
    void reset();

    QLabel* textLabel = nullptr;
    QLabel* pictureLabel = nullptr;
    MoviePlayer* adMovie = nullptr;
    QLabel* noImageLabel = nullptr;
    QLabel* linkLabel = nullptr;

protected:
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Shell& m_shell;
    Context m_context;
};

} // namespace zavnews
