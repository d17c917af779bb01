#pragma once

#include <QString>

#include <pugixml.hpp>

#include <string_view>

namespace zavnews {

// An element of an XmlDocument, seen the way the feeds are read: element children only (text
// between elements, comments and processing instructions are not children), names compared
// case-sensitively and literally ("dc:creator" is one name). A null node stands for "missing"
// and reads as empty everywhere. Valid only while its document lives.
class XmlNode {
public:
    XmlNode() = default;
    explicit XmlNode(pugi::xml_node node) : m_node(node) {}

    bool isNull() const { return !m_node; }
    std::string_view name() const;
    QString nameText() const;

    int childCount() const;
    XmlNode child(int index) const;        // null when out of range
    XmlNode child(const char* name) const; // first child with exactly this name
    XmlNode firstChild() const;
    XmlNode nextSibling() const;         // next element sibling
    int indexOf(const char* name) const; // index of the first child so named, -1 if none

    // The concatenated character data (text and CDATA) of the element and its descendants.
    QString text() const;
    // Shorthand for child(name).text().
    QString childText(const char* name) const;

    // Whether the namespace prefix is declared (xmlns:prefix) on this element or an ancestor.
    bool declaresPrefix(std::string_view prefix) const;

    pugi::xml_node raw() const { return m_node; }

private:
    pugi::xml_node m_node;
};

} // namespace zavnews
