#pragma once

#include "app/chains/DownloadStarter.h"
#include "app/chains/Pipeline.h"

#include <QList>

namespace zavnews::test {

// Records each download a component asks for and starts none.
class FakeDownloadStarter final : public DownloadStarter {
public:
    DownloadThread* startRegisteredDownload(const DownloadRequest& request) override {
        started << request;
        return nullptr;
    }

    QList<DownloadRequest> started;
};

} // namespace zavnews::test
