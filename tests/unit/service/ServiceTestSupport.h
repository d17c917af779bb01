#pragma once

#include "feeds/XmlDocument.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <ostream>

// Lets a QString follow `<<` in a failure message.
inline std::ostream& operator<<(std::ostream& out, const QString& text) { return out << text.toUtf8().constData(); }

namespace zavnews::test {

inline QByteArray fixtureBytes(const char* name) {
    QFile file(QStringLiteral(ZAVNEWS_SERVICE_FIXTURES "/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline XmlDocument fixtureDocument(const char* name) { return XmlDocument::parse(fixtureBytes(name)); }

// A configuration document whose section container holds exactly these children (XML text),
// followed by the categories container.
inline XmlDocument configDocument(const QStringList& containerChildren, const QString& categories = QString()) {
    const QString xml = QStringLiteral("<c><s><sections>") + containerChildren.join(QString()) +
                        QStringLiteral("</sections><categories>") + categories +
                        QStringLiteral("</categories></s></c>");
    return XmlDocument::parse(xml.toUtf8());
}

// Sixteen minimal slots under their right names, with `extra` appended (named settings).
inline QStringList sixteenSlots(const QStringList& extra = {}) {
    QStringList slots{
        QStringLiteral("<updates/>"),
        QStringLiteral("<service/>"),
        QStringLiteral("<backgrounds/>"),
        QStringLiteral("<sounds/>"),
        QStringLiteral("<logos/>"),
        QStringLiteral("<welcomeimage/>"),
        QStringLiteral("<r6/>"),
        QStringLiteral("<flash-news/>"),
        QStringLiteral("<delete-cache-images/>"),
        QStringLiteral("<server/>"),
        QStringLiteral("<config-label-files/>"),
        QStringLiteral("<frame-image/>"),
        QStringLiteral("<default-news/>"),
        QStringLiteral("<about-image/>"),
        QStringLiteral("<r14/>"),
        QStringLiteral("<more-services/>"),
    };
    return slots + extra;
}

} // namespace zavnews::test
