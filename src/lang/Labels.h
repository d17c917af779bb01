#pragma once

#include <QHash>
#include <QString>

namespace zavnews {

class SettingsStore;
class XmlDocument;

// The label table: one visible text per key. A key never set reads as the empty text.
class Labels {
public:
    QString text(const QString& key) const { return m_texts.value(key); }
    void set(const QString& key, const QString& text) { m_texts.insert(key, text); }
    bool isEmpty() const { return m_texts.isEmpty(); }
    // The built-in English text of a key, for messages shown before any language is loaded.
    static QString builtIn(const QString& key);

    // The built-in English texts; also stores the three early messages for the next start.
    void loadDefaults(SettingsStore& settings, const QString& webAddress);
    // Every key from a loaded language file, trimmed; a key the file lacks becomes empty. Also
    // stores the three early messages in this language.
    void loadFromDocument(const XmlDocument& document, SettingsStore& settings);
    // Stores the texts of the messages shown before any language is loaded at the next start.
    void storeEarlyMessages(SettingsStore& settings) const;

private:
    QHash<QString, QString> m_texts;
};

} // namespace zavnews
