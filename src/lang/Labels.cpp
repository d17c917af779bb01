/*
 * Fills the label table from the compiled-in label definitions, either with their English texts or
 * with the matching elements of a deciphered language file. Both loads walk the same definitions,
 * so elements a file has beyond them are ignored. After either load, three early messages are
 * copied into the user settings in the language just loaded. builtIn searches the definitions
 * without touching any table.
 */
#include "Labels.h"

#include "LabelDefinitions.h"
#include "feeds/FeedText.h"
#include "feeds/XmlDocument.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

#include <string>

using namespace Qt::StringLiterals;

namespace zavnews {

void Labels::loadDefaults(SettingsStore& settings, const QString& webAddress) {
    for (const LabelDefinition& label : kLabelDefinitions) {
        const QString key = QString::fromUtf8(label.key.data(), qsizetype(label.key.size()));
        QString text = QString::fromUtf8(label.englishText.data(), qsizetype(label.englishText.size()));
        // Only this key carries the web address, appended directly after its English text.
        if (key == u"re-install"_s)
            text += webAddress;
        // insert overwrites, so a later load replaces every defined key; keys added through set()
        // outside the definitions survive.
        m_texts.insert(key, text);
    }
    storeEarlyMessages(settings);
    qCInfo(lcLang) << "built-in English labels loaded";
}

QString Labels::builtIn(const QString& key) {
    for (const LabelDefinition& label : kLabelDefinitions) {
        // Linear search; an unknown key gives an empty string.
        if (key == QLatin1StringView(label.key.data(), qsizetype(label.key.size())))
            return QString::fromUtf8(label.englishText.data(), qsizetype(label.englishText.size()));
    }
    return {};
}

void Labels::loadFromDocument(const XmlDocument& document, SettingsStore& settings) {
    const XmlNode root = document.documentElement();
    for (const LabelDefinition& label : kLabelDefinitions) {
        // Copying into a std::string gives childText a null-terminated element name.
        const std::string name(label.key);
        m_texts.insert(QString::fromUtf8(label.key.data(), qsizetype(label.key.size())),
                       FeedText::trimBlanks(root.childText(name.c_str())));
    }
    storeEarlyMessages(settings);
}

void Labels::storeEarlyMessages(SettingsStore& settings) const {
    // Read from the table just loaded, so the next start shows these messages in that language.
    settings.write(Hive::User, u"MsgAlreadyRunning"_s, text(u"already-running"_s));
    settings.write(Hive::User, u"MsgLangFileNotExist"_s, text(u"lang-file-not-exist"_s));
    settings.write(Hive::User, u"MsgLangFileCorrupt"_s, text(u"lang-file-corrupt"_s));
}

} // namespace zavnews
