#pragma once

#include "FakePrompter.h"
#include "FakeSettingsStore.h"
#include "lang/LabelDefinitions.h"
#include "net/EncipheredFile.h"
#include "net/OneCrypt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zavnews::test {

// A languages folder of enciphered files written by the test.
class LanguageFolder : public testing::Test {
protected:
    QString dir() const { return m_dir.path() + QStringLiteral("/"); }

    void store(const QByteArray& plainXml, const QString& name) {
        ASSERT_TRUE(EncipheredFile::store(crypt, plainXml, dir() + name));
    }
    void storeGarbage(const QString& name) {
        QFile file(dir() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not an enciphered file");
    }
    // A language file whose every label reads "<prefix>:<key>", except the keys left out.
    void storeLabels(const QString& name, const QByteArray& prefix, const QList<QByteArray>& leftOut = {},
                     const QByteArray& extra = {}) {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<labels>\n";
        for (const LabelDefinition& label : kLabelDefinitions) {
            const QByteArray key(label.key.data(), qsizetype(label.key.size()));
            if (!leftOut.contains(key))
                xml += "  <" + key + ">  " + prefix + ":" + key + " \n</" + key + ">\n";
        }
        xml += extra + "</labels>\n";
        store(xml, name);
    }
    void storeList(const QByteArray& body) {
        store("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<languages>" + body + "</languages>",
              QStringLiteral("list"));
    }
    // Nothing but the enciphered files: the plain working copies never stay.
    QStringList plainCopies() const { return QDir(dir()).entryList({QStringLiteral("*.xml")}, QDir::Files); }

    QTemporaryDir m_dir;
    OneCrypt crypt;
    FakeSettingsStore settings;
    FakePrompter prompter;
};

} // namespace zavnews::test
