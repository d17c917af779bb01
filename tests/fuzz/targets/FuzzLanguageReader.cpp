// Any bytes as the plain text of a language file or of the language list, read the way the ticker
// reads them: the encoding layer and the parser with its nesting bound, then the language list,
// the label table (with the early messages it stores), the splash caption and the text direction.
#include "feeds/FeedText.h"
#include "feeds/XmlDocument.h"
#include "lang/LabelDefinitions.h"
#include "lang/LabelDirection.h"
#include "lang/Labels.h"
#include "lang/LanguageList.h"
#include "platform/SettingsStore.h"

#include "QuietLog.h"

#include <QHash>

#include <cstddef>
#include <cstdint>

using namespace zavnews;

namespace {

// Keeps what the label table stores, so the stored early messages can be checked.
class MemorySettings final : public SettingsStore {
public:
    QString read(Hive, const QString& name) const override { return m_values.value(name); }
    bool write(Hive, const QString& name, const QString& text) override {
        m_values.insert(name, text);
        return true;
    }
    void deleteValue(Hive, const QString& name) override { m_values.remove(name); }
    bool keyExists(Hive, const QString&) const override { return false; }
    void createKey(Hive, const QString&) override {}
    void setAutoStart() override {}
    void clearAutoStart() override {}

private:
    QHash<QString, QString> m_values;
};

void checkList(const XmlDocument& document) {
    const LanguageList list = LanguageList::fromDocument(document);
    if (!document.isLoaded() && list.status != LanguageList::Status::Corrupted)
        __builtin_trap();
    if (list.status == LanguageList::Status::NotFound)
        __builtin_trap();
    if (list.status == LanguageList::Status::Read) {
        bool ok = false;
        const int count = list.countText.toInt(&ok, 10);
        if (!ok || count < 0 || list.languages.size() > count || list.languages.size() > LanguageList::kMostLanguages)
            __builtin_trap();
    } else if (!list.languages.isEmpty()) {
        __builtin_trap();
    }
    for (qsizetype i = 0; i < list.languages.size() && i < 8; ++i)
        if (list.indexOfFile(list.languages[i].file) > i)
            __builtin_trap();
    (void)list.statusWord();
}

void checkLabels(const XmlDocument& document) {
    // The ticker loads labels only from a document that parsed.
    if (!document.isLoaded())
        return;
    MemorySettings settings;
    Labels labels;
    labels.loadFromDocument(document, settings);
    for (const LabelDefinition& label : kLabelDefinitions) {
        const QString text = labels.text(QString::fromUtf8(label.key.data(), qsizetype(label.key.size())));
        if (!text.isEmpty() && (text.front().unicode() <= 0x20 || text.back().unicode() <= 0x20))
            __builtin_trap();
    }
    if (settings.read(Hive::User, QStringLiteral("MsgLangFileCorrupt")) !=
        labels.text(QStringLiteral("lang-file-corrupt")))
        __builtin_trap();
    (void)labelDirection(labels);
    // The welcome splash's caption comes from the same file.
    (void)FeedText::trimBlanks(document.documentElement().childText("starting-quarranews-in"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const XmlDocument document =
        XmlDocument::parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    checkList(document);
    checkLabels(document);
    return 0;
}
