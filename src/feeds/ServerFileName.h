#pragma once

#include <QString>

// A server names the files the ticker saves (pictures, sounds, movies, feed caches) by the last part
// of their addresses. Such a name must stay inside its folder and must never take the place of a
// file the ticker names itself or ships: those names are reserved.
namespace zavnews::ServerFileName {

// Why name cannot be used; empty when it can. Refused: empty, "." or "..", a leading dot (hidden and
// temporary files), "/", "\\" or a control character, more than 255 bytes, a reserved name
// (welcome-image.jpg, about.jpg, clock.swf, stream, defaultnews, defaultexp, settings.ini, any
// letter case) and the "zavnews-" prefix of the shipped pictures.
QString problem(const QString& name);

// name when it can be used, else empty with one log line naming what it was for.
QString accepted(const QString& what, const QString& name);

} // namespace zavnews::ServerFileName
