/*
 * Performs one blocking HTTP request with libcurl and returns its status, body and raw header
 * block, for tests that talk to the sample service.
 */
#pragma once

#include <QByteArray>

#include <curl/curl.h>

namespace zavnews::test {

struct ServiceAnswer {
    long status = 0;
    QByteArray body;
    QByteArray headers; // raw header block
};

// One GET with libcurl, the path sent exactly as given (no dot-segment clean-up), so tests can
// send what a hostile client would.
inline ServiceAnswer fetch(const QByteArray& url, const QByteArray& userPassword = {},
                           const QByteArray& userAgent = "zavnews-test/1.0", const char* method = nullptr) {
    ServiceAnswer answer;
    CURL* curl = curl_easy_init();
    // Unary plus turns the captureless lambda into a plain function pointer libcurl can call;
    // returning the full size tells libcurl every byte was taken.
    auto sink = +[](char* data, size_t size, size_t count, void* target) -> size_t {
        static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
        return size * count;
    };
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    // Ignores any proxy set in the environment so the request reaches the local service.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent.constData());
    // Without a method libcurl sends a GET.
    if (method)
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
    if (!userPassword.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(curl, CURLOPT_USERPWD, userPassword.constData());
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, sink);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, sink);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer.headers);
    // On a transfer failure, such as a refused connection or the 20-second timeout, status stays
    // 0.
    if (curl_easy_perform(curl) == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    curl_easy_cleanup(curl);
    return answer;
}

} // namespace zavnews::test
