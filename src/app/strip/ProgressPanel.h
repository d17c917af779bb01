#pragma once

#include <QString>

class QWidget;

namespace zavnews {

class Labels;
class StripControls;
struct TickerState;

// The download progress shown beside the category caption: "Downloaded From Server1  3 / 7".
class ProgressPanel {
public:
    // window is the one the strip's controls sit in; the panel is placed only when hidden in it.
    ProgressPanel(const TickerState& state, const Labels& labels, StripControls& strip, const QWidget& window)
        : m_state(state), m_labels(labels), m_strip(strip), m_window(window) {}

    void reset();
    void addExpected(int count) { m_expected += count; }
    void countFinished() { ++m_finished; }
    int expected() const { return m_expected; }
    int finished() const { return m_finished; }

    // Shows the panel at the end of the category caption, if hidden.
    void place();
    void showProgress();
    void layoutProgressPanel();
    void setCheckingServer(const QString& index);

private:
    const TickerState& m_state;
    const Labels& m_labels;
    StripControls& m_strip;
    const QWidget& m_window;
    int m_expected = 0;
    int m_finished = 0;
};

} // namespace zavnews
