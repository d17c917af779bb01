/*
 * Checks RequestMapper::route against a table of request paths, each with the route kind expected
 * and, for files, the path relative to the sample tree. Any valid dated backup day maps onto the
 * template-day folder, so one stored day answers every past date. Malformed dates, the template
 * folder asked for by name, dot segments, doubled slashes, backslashes, a trailing newline, a path
 * without its leading slash and the bare root all yield NotFound. Story and touch pages are routed
 * with an empty file.
 */
#include "RequestMapper.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zavnews {
namespace {

using Kind = ServiceRoute::Kind;

TEST(RequestMapper, mapsPathsOntoTheTree) {
    const struct {
        const char* path;
        Kind kind;
        const char* file;
    } cases[] = {
        {"/quarranews/live/config.xml", Kind::File, "quarranews/live/config.xml"},
        {"/quarranews/live/pictures/about.jpg", Kind::File, "quarranews/live/pictures/about.jpg"},
        {"/quarranews/backup/2010-03-14/live/config.xml", Kind::File, "quarranews/backup/template-day/live/config.xml"},
        {"/quarranews/backup/2024-02-29/live/feeds/a.xml", Kind::File,
         "quarranews/backup/template-day/live/feeds/a.xml"},
        {"/quarranews/backup/2023-02-29/live/config.xml", Kind::NotFound, ""}, // no such day
        {"/quarranews/backup/2010-3-14/live/config.xml", Kind::NotFound, ""},
        {"/quarranews/backup/template-day/live/config.xml", Kind::NotFound, ""},
        {"/quarranews/backup/2010-03-14/redirect/config.xml", Kind::NotFound, ""},
        {"/quarranews/backup/2010-03-14/live", Kind::NotFound, ""},
        {"/quarranews/backup-redirect/2010-03-14/redirect/s.html", Kind::StoryPage, ""},
        {"/quarranews/backup-redirect/2010-13-14/redirect/s.html", Kind::NotFound, ""},
        {"/quarranews/redirect/en-world-01.html", Kind::StoryPage, ""},
        {"/quarranews/touch/tch-000-00-00-in.html", Kind::TouchPage, ""},
        {"/quarranews/touch/tch-001-01-45.html", Kind::TouchPage, ""},
        {"/quarranews/touch/a/b.html", Kind::NotFound, ""},
        {"/quarranews/live/../live/config.xml", Kind::NotFound, ""},
        {"/quarranews/./live/config.xml", Kind::NotFound, ""},
        {"//etc/passwd", Kind::NotFound, ""},
        {"/quarranews//live/config.xml", Kind::NotFound, ""},
        {"/quarranews\\live\\config.xml", Kind::NotFound, ""},
        {"/quarranews/live/config.xml\n", Kind::NotFound, ""},
        {"quarranews/live/config.xml", Kind::NotFound, ""},
        {"/", Kind::NotFound, ""},
    };
    // Each path is turned into a QString before routing. The path is streamed with each failure,
    // so one bad row does not hide the others.
    for (const auto& c : cases) {
        const ServiceRoute route = RequestMapper::route(QString::fromUtf8(c.path));
        EXPECT_EQ(route.kind, c.kind) << c.path;
        EXPECT_EQ(route.file, QString::fromUtf8(c.file)) << c.path;
    }
}

} // namespace
} // namespace zavnews
