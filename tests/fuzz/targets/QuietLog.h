#pragma once

// Included once by each fuzz target: the product's warnings about the inputs it refuses would
// otherwise go to stderr millions of times and slow the run to a crawl.
#include <QLoggingCategory>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QLoggingCategory::setFilterRules(QStringLiteral("zavnews.*=false"));
    return 0;
}
