#pragma once

#include "feeds/NewsItem.h"

#include <QPoint>
#include <QRegion>
#include <QSize>
#include <QString>

#include <optional>

namespace zavnews {

// The service's own contact address: a headline whose creator is this address has no source of
// its own to show.
inline constexpr char16_t kServiceContactEmail[] = u"news@quarranews.com";

// The scheme and host part of an address ("http://news.example.com/a/b" -> "http://news.example.com").
QString siteOfAddress(const QString& address);
// The address whose site heads a headline's description: its creator when that is a web address
// of someone other than the service, else its link.
QString headingAddress(const NewsItem& item);

// Where the pop-ups beside the strip go, in screen coordinates. `dockedEdge` is "Up" or "Down";
// on any other value a pop-up stays where it is (nullopt). Below a strip at the top they begin
// where the strip ends: a larger headline font makes it taller.
std::optional<QPoint> descriptionPopupTopLeft(const QString& dockedEdge, int stripTop, int pointerX,
                                              int stripHeight = 30);
// The expanded-ad bubble and the energy window: centred on the pointer, below a strip at the top,
// above one at the bottom.
std::optional<QPoint> centredPopupTopLeft(const QString& dockedEdge, int stripTop, int pointerX, QSize window,
                                          int stripHeight = 30);
// The clock: its right edge at the strip's right end, below a strip at the top.
std::optional<QPoint> clockTopLeft(const QString& dockedEdge, int stripLeft, int stripTop, int stripWidth, QSize clock,
                                   int stripHeight = 30);

// Outlines, in the window's own coordinates.
// The description popup: a rounded box with a point towards the strip. Empty for a floating strip.
QRegion descriptionOutline(const QString& dockedEdge);
// The expanded-ad bubble of w x h: a rounded box with a point towards the strip.
QRegion bubbleOutline(const QString& dockedEdge, int w, int h);
// A rounded box of w x h with corners of `corner` x `corner`.
QRegion roundedOutline(int w, int h, int corner);

} // namespace zavnews
