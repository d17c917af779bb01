#pragma once

#include <QString>

namespace zavnews {

class TQuarraNews;

// The download progress shown beside the category caption: "Downloaded From Server1  3 / 7".
class ProgressPanel {
public:
    explicit ProgressPanel(TQuarraNews& window) : m_window(window) {}

    void reset();
    void addExpected(int count) { m_expected += count; }
    void countFinished() { ++m_finished; }
    int expected() const { return m_expected; }
    int finished() const { return m_finished; }

    // Shows the panel at the end of the category caption, if hidden.
    void place();
    void ShowProgress();
    void LayoutProgressPanel();
    void setCheckingServer(const QString& index);

private:
    TQuarraNews& m_window;
    int m_expected = 0;
    int m_finished = 0;
};

} // namespace zavnews
