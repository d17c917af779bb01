/*
 * Defines the logging categories declared in Log.h, one per subsystem; the last argument makes
 * each show warnings and worse by default.
 */
#include "Log.h"

Q_LOGGING_CATEGORY(lcApp, "zavnews.app", QtWarningMsg)
Q_LOGGING_CATEGORY(lcNet, "zavnews.net", QtWarningMsg)
Q_LOGGING_CATEGORY(lcFeeds, "zavnews.feeds", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTicker, "zavnews.ticker", QtWarningMsg)
Q_LOGGING_CATEGORY(lcService, "zavnews.service", QtWarningMsg)
Q_LOGGING_CATEGORY(lcLang, "zavnews.lang", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDesktop, "zavnews.desktop", QtWarningMsg)
Q_LOGGING_CATEGORY(lcPlatform, "zavnews.platform", QtWarningMsg)
