/*
 * Gives the ticker panel a list interface for screen readers, installed through a factory. The
 * list's children are its headline items, registered with QAccessible by id. `sync` rebuilds them
 * whenever the row generation or the headline count changes. Each headline keeps only a guarded
 * panel pointer, the generation and an item index, and reads its item afresh on every query.
 * `highlightChanged` sends focus and selection events for the headline under the pointer, so the
 * reader follows the hover.
 */
#include "StripAccessible.h"

#include "TickerPanel.h"

#include <QAccessible>
#include <QPointer>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

// One headline of the row. It holds no pointer into the row: it asks the list for its item, so a
// screen reader that keeps it past a new layout finds it invalid instead of reading freed memory.
class HeadlineAccessible final : public QAccessibleInterface {
public:
    // `item` indexes the panel's items, not the list's children.
    HeadlineAccessible(TickerPanel* panel, int generation, int item)
        : m_panel(panel), m_generation(generation), m_item(item) {}

    bool isValid() const override {
        // The check fails once the panel is deleted, when the row is rebuilt, or when the index is
        // past the list; a negative index turns into a huge unsigned value and fails too.
        return m_panel && m_panel->rowGeneration() == m_generation &&
               std::size_t(m_item) < m_panel->items().size();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_panel ? m_panel->window()->windowHandle() : nullptr; }
    QVector<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return m_panel ? QAccessible::queryAccessibleInterface(m_panel.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!isValid() || t != QAccessible::Name)
            return {};
        return m_panel->items()[std::size_t(m_item)].text.simplified();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return {};
        // Item geometry is in row coordinates. Adding the shift gives panel coordinates; example:
        // left 120 with shift -50 is 70 in the panel.
        const QRect inPanel = m_panel->items()[std::size_t(m_item)].geometry.translated(m_panel->rowShift(), 0);
        return QRect(m_panel->mapToGlobal(inPanel.topLeft()), inPanel.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.selectable = true;
        s.focusable = true;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        // The headline under the pointer counts as both selected and focused.
        const bool underPointer = m_panel->highlighted() == m_item;
        s.selected = underPointer;
        s.focused = underPointer;
        const QRect inPanel = m_panel->items()[std::size_t(m_item)].geometry.translated(m_panel->rowShift(), 0);
        // A headline is offscreen when the panel is hidden or the item has scrolled out of the
        // panel's rect.
        s.offscreen = !m_panel->isVisible() || !m_panel->rect().intersects(inPanel);
        s.invisible = !m_panel->isVisible();
        return s;
    }

private:
    QPointer<TickerPanel> m_panel;
    int m_generation;
    int m_item;
};

// The row as a list; the pop-ups by what they are, so a screen reader speaks them as they open:
// the headline's details as a tool tip, the flash news as an alert.
QAccessibleInterface* tickerFactory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == u"zavnews::TickerPanel"_s)
        return new StripAccessible(static_cast<TickerPanel*>(object));
    if (className == u"zavnews::HeadlinePopup"_s)
        return new QAccessibleWidget(widget, QAccessible::ToolTip);
    if (className == u"zavnews::FlashNewsPopup"_s)
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    return nullptr;
}

} // namespace

StripAccessible::StripAccessible(TickerPanel* panel) : QAccessibleWidget(panel, QAccessible::List) {}

// The headline interfaces registered by this list are deleted with it.
StripAccessible::~StripAccessible() { forget(); }

void StripAccessible::installFactory() {
    // A function-local static is initialised once, so repeated calls install the factory only
    // once.
    static const bool installed = [] {
        QAccessible::installFactory(tickerFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

TickerPanel* StripAccessible::panel() const { return static_cast<TickerPanel*>(widget()); }

// `m_items[i]` is the panel item index of child `m_children[i]`; both lists are emptied together
// to keep them aligned.
void StripAccessible::forget() const {
    for (const QAccessible::Id id : std::as_const(m_children))
        QAccessible::deleteAccessibleInterface(id);
    m_children.clear();
    m_items.clear();
}

void StripAccessible::sync() const {
    const TickerPanel* row = panel();
    // Example: five headlines known and seven now in the same generation; the counts differ and
    // all seven are registered again.
    if (m_generation == row->rowGeneration() && m_children.size() == m_items.size()) {
        // Items are added after the count went up: pick up the ones laid since.
        qsizetype headlines = 0;
        for (const TickerItem& item : row->items())
            headlines += item.kind == TickerItem::Kind::NewsLabel ? 1 : 0;
        if (headlines == m_items.size())
            return;
    }
    forget();
    m_generation = row->rowGeneration();
    for (std::size_t i = 0; i < row->items().size(); ++i) {
        if (row->items()[i].kind != TickerItem::Kind::NewsLabel)
            continue;
        m_items << int(i);
        auto* headline = new HeadlineAccessible(panel(), m_generation, int(i));
        m_children << QAccessible::registerAccessibleInterface(headline);
    }
}

int StripAccessible::itemOf(int index) const {
    sync();
    // An out-of-range index gives -1.
    return m_items.value(index, -1);
}

int StripAccessible::childCount() const {
    sync();
    return int(m_children.size());
}

QAccessibleInterface* StripAccessible::child(int index) const {
    sync();
    if (index < 0 || index >= m_children.size())
        return nullptr;
    return QAccessible::accessibleInterface(m_children.at(index));
}

int StripAccessible::indexOfChild(const QAccessibleInterface* child) const {
    sync();
    for (qsizetype i = 0; i < m_children.size(); ++i) {
        if (QAccessible::accessibleInterface(m_children.at(i)) == child)
            return int(i);
    }
    return -1;
}

QAccessibleInterface* StripAccessible::childAt(int x, int y) const {
    const TickerPanel* row = panel();
    const QPoint inPanel = row->mapFromGlobal(QPoint(x, y));
    // `itemAt` takes row coordinates, so the shift is taken off; example: panel x 70 with shift
    // -50 is row x 120.
    const int item = row->itemAt(inPanel - QPoint(row->rowShift(), 0));
    sync();
    // Items other than headlines are not in `m_items`, so none is returned for them.
    const qsizetype index = m_items.indexOf(item);
    return index < 0 ? nullptr : child(int(index));
}

QAccessibleInterface* StripAccessible::focusChild() const {
    sync();
    // With nothing highlighted, or a non-headline highlighted, there is no focus child.
    const qsizetype index = m_items.indexOf(panel()->highlighted());
    return index < 0 ? nullptr : child(int(index));
}

QString StripAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return u"Headlines"_s;
    return QAccessibleWidget::text(t);
}

void StripAccessible::highlightChanged(TickerPanel* panel) {
    if (!QAccessible::isActive())
        return;
    // The panel's interface may come from elsewhere, so the type is checked.
    auto* strip = dynamic_cast<StripAccessible*>(QAccessible::queryAccessibleInterface(panel));
    if (!strip)
        return;
    QAccessibleInterface* headline = strip->focusChild();
    if (!headline)
        return;
    // Focus is sent before Selection for the same headline.
    QAccessibleEvent focus(headline, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
    QAccessibleEvent selection(headline, QAccessible::Selection);
    QAccessible::updateAccessibility(&selection);
}

} // namespace zavnews
