#pragma once

#include "lang/LanguageChoice.h"
#include "lang/LanguageList.h"

#include <QPointer>
#include <QString>

#include <functional>

class QMenu;

namespace zavnews {

class Labels;
class OneCrypt;
class Prompter;
class SettingsStore;

// The interface language while the ticker runs: the label table loaded from the chosen language
// file or the built-in English texts, the "Language" submenu, and the switch to another language.
class InterfaceLanguage {
public:
    InterfaceLanguage(Labels& labels, SettingsStore& settings, Prompter& prompter, const OneCrypt& crypt,
                      LanguageChoice choice, QString webAddress);

    // At start: the built-in texts unless the splash found a readable chosen language.
    void loadAtStart();
    void loadDefaultLabels();
    // Reads the current language file into the labels. Unreadable: the corrupt message, and the
    // labels keep their previous texts.
    bool loadLabelFile();

    // Fills the given submenu with the languages of the list, the current one checked.
    void buildLanguageMenu(QMenu* menu);
    // The click on the language entry with this tag (its index in the list).
    void switchLanguage(int tag);

    // Nothing switches while the ticker is closing.
    void setClosingCheck(std::function<bool()> isClosing) { m_isClosing = std::move(isClosing); }
    // Runs after a switch, to show every menu, hint and status text in the new language.
    void setRebuild(std::function<void()> rebuild) { m_rebuild = std::move(rebuild); }

    QString currentLanguage() const { return m_choice.currentLanguage; }
    const LanguageChoice& choice() const { return m_choice; }
    const LanguageList& languages() const { return m_list; }

    // Lays every window out in the direction of the loaded texts.
    void applyDirection() const;

private:
    // The menu's check on the language in use again.
    void checkLanguageInUse();

    Labels& m_labels;
    SettingsStore& m_settings;
    Prompter& m_prompter;
    const OneCrypt& m_crypt;
    LanguageChoice m_choice;
    QString m_webAddress;
    LanguageList m_list;
    QPointer<QMenu> m_menu;
    std::function<bool()> m_isClosing;
    std::function<void()> m_rebuild;
};

} // namespace zavnews
