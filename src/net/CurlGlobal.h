#pragma once

namespace zavnews {

// libcurl's process-wide set-up, which is not thread-safe: construct one in main() before any
// thread starts (probe, downloads) and keep it until every worker has ended.
class CurlGlobal {
public:
    CurlGlobal();
    ~CurlGlobal();
    CurlGlobal(const CurlGlobal&) = delete;
    CurlGlobal& operator=(const CurlGlobal&) = delete;

    bool ok() const { return m_ok; }

private:
    bool m_curl = false;
    bool m_ok = false;
};

} // namespace zavnews
