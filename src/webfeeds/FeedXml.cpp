/*
 * Works out the namespace of an element's name by walking up through its xmlns declarations,
 * falling back to a short table of usual prefixes, and sorts namespaces into the families the feed
 * readers match on. It also gives an element's text, its raw inner markup, its attributes read as
 * UTF-8 and its effective xml:base. The string_views it returns point into the pugixml document's
 * storage or at string literals.
 */
#include "webfeeds/FeedXml.h"

#include "feeds/XmlNode.h"
#include "webfeeds/FeedAddress.h"

#include <QList>

#include <array>
#include <sstream>
#include <string>

namespace zavnews::FeedXml {

namespace {

// The part before the first colon, e.g. "dc" for "dc:creator"; empty for an unprefixed name.
std::string_view prefixOf(pugi::xml_node node) {
    const std::string_view name = node.name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

// An unknown undeclared prefix gives "urn:undeclared", which familyOf matches to no family, so the
// element reads as Other.
std::string_view conventional(std::string_view prefix) {
    struct Usual {
        std::string_view prefix;
        std::string_view uri;
    };
    static constexpr std::array<Usual, 6> kUsual{{{"dc", kDc},
                                                  {"content", kContent},
                                                  {"sy", kSyndication},
                                                  {"atom", kAtom},
                                                  {"rdf", kRdf},
                                                  {"xml", "http://www.w3.org/XML/1998/namespace"}}};
    for (const Usual& usual : kUsual)
        if (usual.prefix == prefix)
            return usual.uri;
    return "urn:undeclared";
}

} // namespace

std::string_view localName(pugi::xml_node node) {
    const std::string_view name = node.name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// An unprefixed name looks for the default declaration "xmlns", a prefixed one for "xmlns:prefix".
std::string_view namespaceOf(pugi::xml_node node) {
    const std::string_view prefix = prefixOf(node);
    std::string attributeName = "xmlns";
    if (!prefix.empty()) {
        attributeName += ':';
        attributeName += prefix;
    }
    // The nearest declaration on the element or an ancestor wins, as in XML scoping. Non-element
    // nodes met on the way up are passed over.
    for (pugi::xml_node n = node; n; n = n.parent()) {
        if (n.type() != pugi::node_element)
            continue;
        if (const pugi::xml_attribute a = n.attribute(attributeName.c_str()))
            return a.value();
    }
    // An unprefixed name with no default namespace in scope gives "", which familyOf counts as
    // Core.
    return prefix.empty() ? std::string_view() : conventional(prefix);
}

Family familyOf(pugi::xml_node node) {
    const std::string_view ns = namespaceOf(node);
    if (ns.empty() || ns == kRss10 || ns == kRss090 || ns == "http://backend.userland.com/rss2")
        return Family::Core;
    if (ns == kAtom || ns == kAtom03)
        return Family::Atom;
    if (ns == kDc)
        return Family::Dc;
    if (ns == kContent)
        return Family::Content;
    if (ns == kSyndication)
        return Family::Syndication;
    if (ns == kRdf)
        return Family::Rdf;
    return Family::Other;
}

QString text(pugi::xml_node node) { return XmlNode(node).text(); }

QString innerMarkup(pugi::xml_node node) {
    std::ostringstream out;
    // format_raw prints the children without added indentation or newlines, so the markup's own
    // whitespace is all there is.
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        c.print(out, "", pugi::format_raw);
    return QString::fromStdString(out.str());
}

QString attribute(pugi::xml_node node, const char* name) { return QString::fromUtf8(node.attribute(name).value()); }

QUrl baseOf(pugi::xml_node node, const QUrl& documentBase) {
    QList<pugi::xml_node> chain;
    // The walk runs from the element up to the root and prepends each node that has xml:base, so
    // the chain runs root first. Outer bases are applied before inner ones, which are relative to
    // them.
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent())
        if (n.attribute("xml:base"))
            chain.prepend(n);
    QUrl base = documentBase;
    for (const pugi::xml_node& n : chain)
        base = FeedAddress::withXmlBase(base, attribute(n, "xml:base"));
    return base;
}

} // namespace zavnews::FeedXml
