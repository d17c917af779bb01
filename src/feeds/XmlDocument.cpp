#include "feeds/XmlDocument.h"

#include "feeds/XmlEncoding.h"

namespace zavnews {

using namespace Qt::StringLiterals;

namespace {

// Whether any element lies more than `limit` levels below the document (the document element
// is level 1); walked without
// recursion (pugixml itself parses without it).
bool nestedDeeperThan(const pugi::xml_document& document, int limit) {
    pugi::xml_node n = document.first_child();
    int depth = 1;
    while (n) {
        if (depth > limit && n.type() == pugi::node_element)
            return true;
        if (n.first_child()) {
            n = n.first_child();
            ++depth;
            continue;
        }
        while (n && !n.next_sibling()) {
            n = n.parent();
            --depth;
        }
        if (!n || depth == 0)
            break;
        n = n.next_sibling();
    }
    return false;
}

} // namespace

XmlDocument XmlDocument::parse(const QByteArray& bytes) {
    auto impl = std::make_shared<Impl>();
    impl->source = bytes;
    QString error;
    std::optional<QByteArray> utf8 = XmlEncoding::toUtf8(bytes, &error, &impl->encoding);
    if (!utf8) {
        impl->error = error;
    } else {
        // Whitespace-only text, comments, PIs and the doctype are dropped by these options; the
        // buffer is already UTF-8 whatever the declaration says. pugixml keeps its own copy.
        const pugi::xml_parse_result result = impl->document.load_buffer(
            utf8->constData(), static_cast<size_t>(utf8->size()), pugi::parse_default, pugi::encoding_utf8);
        if (!result) {
            impl->error = u"%1 at byte %2"_s.arg(QString::fromUtf8(result.description())).arg(result.offset);
        } else if (!impl->document.document_element()) {
            impl->error = u"no document element"_s;
        } else if (nestedDeeperThan(impl->document, kDeepestNesting)) {
            impl->error = u"nested deeper than %1 levels"_s.arg(kDeepestNesting);
            impl->document.reset();
        } else {
            impl->loaded = true;
        }
    }
    XmlDocument document;
    document.m_impl = std::move(impl);
    return document;
}

XmlNode XmlDocument::documentElement() const {
    return isLoaded() ? XmlNode(m_impl->document.document_element()) : XmlNode();
}

} // namespace zavnews
