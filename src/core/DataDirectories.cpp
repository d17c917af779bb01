#include "DataDirectories.h"

#include "platform/Log.h"
#include "platform/SafeFile.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace zavnews {

DataDirectories DataDirectories::fromGlobal(const QString& globalDirectory) {
    DataDirectories d;
    d.base = globalDirectory + u"/Quarra News/"_s;
    d.data = d.base + u"data/"_s;
    d.images = d.data + u"images/"_s;
    d.cache = d.data + u"cache/"_s;
    d.newsCache = d.cache + u"news/"_s;
    d.adsCache = d.cache + u"ads/"_s;
    d.help = globalDirectory + u"/Quarra News/help/"_s;
    d.languages = globalDirectory + u"/Quarra News/languages/"_s;
    d.demo = globalDirectory + u"/Quarra News/demo/"_s;
    return d;
}

void DataDirectories::create() const {
    if (base == u"/Quarra News/"_s) {
        // No all-users folder could be found; never scatter folders over the file-system root.
        qCWarning(lcApp) << "no data folder: the data tree is not created";
        return;
    }
    // Made private to this user (0700); an existing folder someone else could write into is refused.
    for (const QString& dir : {base, data, images, cache, newsCache, adsCache, help, languages}) {
        if (const QString problem = SafeFile::makeFolders(dir); !problem.isEmpty())
            qCWarning(lcApp) << "cannot create" << dir << ":" << qUtf8Printable(problem);
    }
}

} // namespace zavnews
