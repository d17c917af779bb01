#pragma once

#include <QAccessibleWidget>
#include <QList>

namespace zavnews {

class TickerPanel;

// What a screen reader sees of the scrolling row: a list of its headlines, in row order, each an
// item with its title, where it is on the screen now, and whether it is the one under the pointer
// (selected and focused). Pictures and movies are left out: they have no text to read.
class StripAccessible final : public QAccessibleWidget {
public:
    explicit StripAccessible(TickerPanel* panel);
    ~StripAccessible() override;

    // Makes the accessibility framework ask this class for every TickerPanel, and gives the
    // headline and flash-news pop-ups their roles; once per process.
    static void installFactory();
    // The headline under the pointer changed (-1: none): screen readers are told which.
    static void highlightChanged(TickerPanel* panel);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text t) const override;

    TickerPanel* panel() const;
    // The panel's item index of the list's child `index`, or -1.
    int itemOf(int index) const;

private:
    // The child interfaces, made again when the row was laid out anew.
    void sync() const;
    void forget() const;

    mutable int m_generation = -1;
    mutable QList<int> m_items;              // panel item indexes of the headlines
    mutable QList<QAccessible::Id> m_children;
};

} // namespace zavnews
