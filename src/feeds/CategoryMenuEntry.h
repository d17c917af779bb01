#pragma once

#include <QList>
#include <QString>

namespace zavnews {

// One entry of the strip's category menu, as data: widget code only realises it.
struct CategoryMenuEntry {
    enum class Kind {
        Category, // a category; tag = its number
        Separator,
        Command, // a fixed command; tag = its command number, caption from the label `labelKey`
    };

    Kind kind = Kind::Category;
    QString caption;
    int tag = -1;
    bool clickable = false; // a category with a news feed address; others only open their submenu
    QString hint;
    QString labelKey;
    QList<CategoryMenuEntry> children;

    bool hasChildren() const { return !children.isEmpty(); }
};

} // namespace zavnews
