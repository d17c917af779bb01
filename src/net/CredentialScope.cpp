/*
 * Reduces configured server addresses to the distinct http and https origins that may get Basic
 * credentials, reading each address with libcurl's URL parser; covers tests a transfer's origin
 * against them.
 */
#include "net/CredentialScope.h"

#include <curl/curl.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace zavnews {

namespace {

struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

QString part(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, CURLU_DEFAULT_PORT) != CURLUE_OK)
        return {};
    const QString value = QString::fromUtf8(text);
    curl_free(text);
    return value;
}

} // namespace

std::optional<CredentialScope::Origin> CredentialScope::originOf(const QString& address) {
    // libcurl's own parser, so the origin judged here is the one the transfer connects to
    // (a second parser could read "http://a\@b/" differently).
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    // CURLU_NON_SUPPORT_SCHEME lets unsupported schemes parse, leaving the http or https decision
    // to the check below.
    if (!url ||
        curl_url_set(url.get(), CURLUPART_URL, address.toUtf8().constData(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    Origin origin;
    origin.scheme = part(url.get(), CURLUPART_SCHEME).toLower();
    origin.host = part(url.get(), CURLUPART_HOST).toLower();
    // "news.example." and "news.example" name the same host.
    if (origin.host.endsWith(u'.'))
        origin.host.chop(1);
    bool numeric = false;
    origin.port = part(url.get(), CURLUPART_PORT).toInt(&numeric);
    if ((origin.scheme != u"http"_s && origin.scheme != u"https"_s) || origin.host.isEmpty() || !numeric)
        return std::nullopt;
    return origin;
}

CredentialScope CredentialScope::of(std::span<const QString> serverAddresses) {
    CredentialScope scope;
    for (const QString& address : serverAddresses) {
        if (address.isEmpty() || address == u"no"_s)
            continue;
        // Checking covers first keeps each origin in the list only once.
        if (const std::optional<Origin> origin = originOf(address); origin && !scope.covers(*origin))
            scope.m_origins.append(*origin);
    }
    return scope;
}

} // namespace zavnews
