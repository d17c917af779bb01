#include "feeds/XmlDocument.h"

#include "feeds/XmlEncoding.h"

namespace zavnews {

using namespace Qt::StringLiterals;

XmlDocument XmlDocument::parse(const QByteArray& bytes) {
    auto impl = std::make_shared<Impl>();
    impl->source = bytes;
    QString error;
    std::optional<QByteArray> utf8 = XmlEncoding::toUtf8(bytes, &error);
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
