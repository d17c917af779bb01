/*
 * Wraps pugixml nodes so that feed readers see only element children and plain character data.
 * firstElement skips text, comments and other non-element nodes. firstChild, nextSibling,
 * child(int), childCount and indexOf all step through it, so every index counts elements only.
 * text() gathers character data through appendData, which walks the subtree in document order with
 * a loop instead of recursion.
 */
#include "feeds/XmlNode.h"

#include <string>

namespace zavnews {

namespace {

bool isElement(pugi::xml_node n) { return n.type() == pugi::node_element; }

// Returns n itself when it is already an element, else its first following element sibling, or a
// null node when none is left.
pugi::xml_node firstElement(pugi::xml_node n) {
    while (n && !isElement(n))
        n = n.next_sibling();
    return n;
}

// Document order without recursion: a hostile document may nest far deeper than the stack.
void appendData(pugi::xml_node root, std::string& out) {
    pugi::xml_node c = root.first_child();
    while (c) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            out += c.value();
        else if (isElement(c) && c.first_child()) {
            // An element with children is entered before its later siblings, which keeps document
            // order: <a>x<b>y</b>z</a> gives "xyz".
            c = c.first_child();
            continue;
        }
        // Climbs out of finished subtrees; coming back to root means every descendant has been
        // visited.
        while (c != root && !c.next_sibling())
            c = c.parent();
        if (c == root)
            break;
        c = c.next_sibling();
    }
}

} // namespace

// A null node gives an empty view rather than a pointer into pugixml.
std::string_view XmlNode::name() const { return m_node ? std::string_view(m_node.name()) : std::string_view(); }

QString XmlNode::nameText() const { return QString::fromUtf8(m_node.name()); }

int XmlNode::childCount() const {
    int count = 0;
    for (XmlNode c = firstChild(); !c.isNull(); c = c.nextSibling())
        ++count;
    return count;
}

// Walks element siblings one by one; an index at or past childCount() ends on the null node after
// the last one.
XmlNode XmlNode::child(int index) const {
    if (index < 0)
        return {};
    XmlNode c = firstChild();
    for (; !c.isNull() && index > 0; --index)
        c = c.nextSibling();
    return c;
}

XmlNode XmlNode::child(const char* name) const { return XmlNode(m_node.child(name)); }

XmlNode XmlNode::firstChild() const { return XmlNode(firstElement(m_node.first_child())); }

XmlNode XmlNode::nextSibling() const { return XmlNode(firstElement(m_node.next_sibling())); }

// Compares names exactly and returns the position among element children only, the same numbering
// child(int) uses.
int XmlNode::indexOf(const char* name) const {
    int index = 0;
    for (XmlNode c = firstChild(); !c.isNull(); c = c.nextSibling(), ++index)
        if (c.name() == name)
            return index;
    return -1;
}

QString XmlNode::text() const {
    if (!m_node)
        return {};
    // The usual case, one text or CDATA node, needs no concatenation.
    const pugi::xml_node first = m_node.first_child();
    if (!first)
        return {};
    if (!first.next_sibling() && (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata))
        return QString::fromUtf8(first.value());
    std::string data;
    appendData(m_node, data);
    return QString::fromUtf8(data.data(), static_cast<qsizetype>(data.size()));
}

QString XmlNode::childText(const char* name) const { return child(name).text(); }

bool XmlNode::declaresPrefix(std::string_view prefix) const {
    std::string attribute = "xmlns:";
    attribute += prefix;
    // The walk also reaches the document node, which is not an element and is skipped.
    for (pugi::xml_node n = m_node; n; n = n.parent())
        if (isElement(n) && n.attribute(attribute.c_str()))
            return true;
    return false;
}

} // namespace zavnews
