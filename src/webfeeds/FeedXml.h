#pragma once

#include <QString>
#include <QUrl>

#include <pugixml.hpp>

#include <string_view>

// Namespace-aware looks at the elements of a feed document. Feeds name the same namespace with
// different prefixes (or none), and many use dc:, content:, sy: or atom: without declaring them:
// those few prefixes read as their usual namespaces when undeclared.
namespace zavnews::FeedXml {

inline constexpr std::string_view kAtom = "http://www.w3.org/2005/Atom";
inline constexpr std::string_view kAtom03 = "http://purl.org/atom/ns#";
inline constexpr std::string_view kRss10 = "http://purl.org/rss/1.0/";
inline constexpr std::string_view kRss090 = "http://my.netscape.com/rdf/simple/0.9/";
inline constexpr std::string_view kRdf = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
inline constexpr std::string_view kDc = "http://purl.org/dc/elements/1.1/";
inline constexpr std::string_view kContent = "http://purl.org/rss/1.0/modules/content/";
inline constexpr std::string_view kSyndication = "http://purl.org/rss/1.0/modules/syndication/";

std::string_view localName(pugi::xml_node node);
// The namespace of the element's name; "" for none.
std::string_view namespaceOf(pugi::xml_node node);

// Which family a name belongs to, as the readers match them.
enum class Family { Core, Atom, Dc, Content, Syndication, Rdf, Other };
// Core: no namespace or an RSS namespace (RSS 2.0 and 0.9x use none, RSS 1.0 its own, and some
// RSS 2.0 feeds declare one by mistake). Atom: Atom 1.0 or 0.3.
Family familyOf(pugi::xml_node node);

// The element's text: its text and CDATA, and that of its descendants, in document order.
QString text(pugi::xml_node node);
// The element with its markup, as HTML (for Atom's xhtml content).
QString innerMarkup(pugi::xml_node node);
QString attribute(pugi::xml_node node, const char* name);

// The base address for the element: the document's address with every xml:base from the root down
// to the element (inclusive) applied in turn.
QUrl baseOf(pugi::xml_node node, const QUrl& documentBase);

} // namespace zavnews::FeedXml
