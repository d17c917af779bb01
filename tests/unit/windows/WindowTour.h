#pragma once

#include "FakePrompter.h"
#include "FakeSettingsStore.h"
#include "FakeShell.h"
#include "lang/Labels.h"
#include "net/OneCrypt.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>

namespace zavnews::test {

// Every window a user meets, built as the ticker builds it, in one interface language.
class WindowTour {
public:
    enum class Language { English, Arabic };
    // How the window answers Escape: it closes; a first-run question stays until answered; a
    // pop-up that follows the pointer never takes the keyboard, so never sees the key.
    enum class Escape { Closes, Stays, NeverFocused };

    struct Stop {
        QString name;
        Escape escape;
        std::function<std::unique_ptr<QWidget>(WindowTour&)> open; // shown
    };

    explicit WindowTour(Language language);
    ~WindowTour();

    static const QList<Stop>& stops();
    static QString languageName(Language language);

    const Labels& labels() const { return m_labels; }
    Language language() const { return m_language; }
    QString text(const char* key) const;
    // A headline or category name in the tour's language.
    QString sampleHeadline() const;
    QString languagesDir() const { return m_languages.path() + QStringLiteral("/"); }

    FakeSettingsStore settings;
    FakePrompter prompter;
    FakeShell shell;
    OneCrypt crypt;

private:
    Language m_language;
    Labels m_labels;
    QTemporaryDir m_languages;
};

// The texts in `window` that need more room than their widget gives them, one line each:
// "objectName \"text\" needs W x H in w x h".
QStringList clippedTexts(const QWidget& window);

} // namespace zavnews::test
