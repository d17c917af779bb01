#pragma once

namespace zavnews {

class DownloadThread;
struct DownloadRequest;

// Starts a download whose end runs the download dispatch; what a component needs to fetch a file.
class DownloadStarter {
public:
    virtual ~DownloadStarter() = default;
    // Nothing when the worker cannot be created.
    virtual DownloadThread* startRegisteredDownload(const DownloadRequest& request) = 0;
};

} // namespace zavnews
