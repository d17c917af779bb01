#pragma once

#include <QString>

namespace zavnews::TouchPages {

// The pages whose names tell the news service how long the ticker has run.
inline const QString touchInPage = QStringLiteral("tch-000-00-00-in.html");
inline const QString touchOutPage = QStringLiteral("tch-000-00-00-out.html");
inline constexpr int kTouchPeriodMinutes = 15;

// "tch-DDD-HH-MM.html" for the running time after touchCount periods of 15 minutes.
QString touchPageName(int touchCount);

} // namespace zavnews::TouchPages
