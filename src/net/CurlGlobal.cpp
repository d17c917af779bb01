#include "net/CurlGlobal.h"

#include <curl/curl.h>
#include <sodium.h>

namespace zavnews {

CurlGlobal::CurlGlobal() {
    m_curl = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    // The cipher also initialises on first use; doing it here keeps that off any later hot path.
    m_ok = sodium_init() >= 0 && m_curl;
}

CurlGlobal::~CurlGlobal() {
    if (m_curl)
        curl_global_cleanup();
}

} // namespace zavnews
