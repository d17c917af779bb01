/*
 * Keeps the interface language while the ticker runs. loadAtStart fills the shared Labels table
 * with the built-in English texts, lays the chosen file over them when the splash found it
 * readable, then sets the application's layout direction from the result. buildLanguageMenu reads
 * the language list into m_list and fills the submenu with one exclusive checkable action per
 * entry, tagged with its list index. A click reaches switchLanguage through a queued connection;
 * it reads the new file before changing anything, and only then moves the check, choice, labels,
 * stored setting and direction and calls the rebuild callback. switchLanguage and
 * checkLanguageInUse rely on m_list and m_menu, so the menu must be built before a switch can do
 * anything.
 */
#include "lang/InterfaceLanguage.h"

#include "lang/LabelDirection.h"
#include "lang/Labels.h"
#include "lang/LanguageFile.h"
#include "platform/Log.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace zavnews {

InterfaceLanguage::InterfaceLanguage(Labels& labels, SettingsStore& settings, Prompter& prompter, const OneCrypt& crypt,
                                     LanguageChoice choice, QString webAddress)
    : m_labels(labels), m_settings(settings), m_prompter(prompter), m_crypt(crypt), m_choice(std::move(choice)),
      m_webAddress(std::move(webAddress)) {}

void InterfaceLanguage::loadAtStart() {
    // The built-in texts first: a file that became unreadable since the splash checked it then
    // leaves the ticker in English, not without any text.
    loadDefaultLabels();
    if (!m_choice.useBuiltInLabels())
        loadLabelFile();
    // Runs after the labels are final, because the direction is read from the loaded texts.
    applyDirection();
}

void InterfaceLanguage::loadDefaultLabels() { m_labels.loadDefaults(m_settings, m_webAddress); }

bool InterfaceLanguage::loadLabelFile() {
    // languagesDir ends with "/", so plain joining gives the path: "lang/" and "arabic" make
    // "lang/arabic".
    const QString path = m_choice.languagesDir + m_choice.currentLanguage;
    // A missing file gives an empty, unloaded document, so missing and undecipherable files both
    // take the corrupt branch below.
    const XmlDocument document = LanguageFile::exists(m_choice.languagesDir, m_choice.currentLanguage)
                                     ? LanguageFile::read(m_crypt, path)
                                     : XmlDocument();
    if (!document.isLoaded()) {
        qCWarning(lcLang) << "language file" << path << "is unreadable; the labels stay as they were";
        // The message is read from the labels still in place; at start these are the English texts
        // just loaded.
        m_prompter.inform(m_labels.text(u"lang-file-corrupt"_s));
        return false;
    }
    // Every defined key is replaced: a key the file lacks becomes empty rather than keeping its
    // English text.
    m_labels.loadFromDocument(document, m_settings);
    qCInfo(lcLang) << "labels loaded from" << path;
    return true;
}

void InterfaceLanguage::buildLanguageMenu(QMenu* menu) {
    if (!menu)
        return;
    m_menu = menu;
    // clear() removes the actions but not the groups from earlier builds, which are children of
    // the menu; without this loop each rebuild would leave one more group behind.
    for (QActionGroup* old : menu->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly))
        delete old;
    menu->clear();
    menu->setTitle(u"Language"_s);
    // The list is read again on each build, and tags index into it, so a tag always means an entry
    // of the latest build.
    m_list = LanguageList::read(m_crypt, m_choice.languagesDir);
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    for (int i = 0; i < m_list.languages.size(); ++i) {
        const LanguageEntry& entry = m_list.languages[i];
        QAction* action = menu->addAction(entry.caption);
        action->setCheckable(true);
        action->setData(i);
        // Only the entry whose file matches is checked; with no language chosen, no entry matches
        // and none is checked.
        action->setChecked(entry.file == m_choice.currentLanguage);
        group->addAction(action);
        // Queued: the switch rebuilds this menu, which must not delete the action inside its signal.
        QObject::connect(
            action, &QAction::triggered, menu, [this, i] { switchLanguage(i); }, Qt::QueuedConnection);
    }
}

void InterfaceLanguage::switchLanguage(int tag) {
    // The closing check is optional: without one, only the tag range is tested, and a stale or
    // negative tag is ignored.
    if ((m_isClosing && m_isClosing()) || tag < 0 || tag >= m_list.languages.size())
        return;
    const QString file = m_list.languages[tag].file;
    if (!LanguageFile::exists(m_choice.languagesDir, file)) {
        qCWarning(lcLang) << "language file" << file << "does not exist";
        m_prompter.inform(m_labels.text(u"lang-file-not-exist"_s));
        checkLanguageInUse();
        return;
    }
    // The file is read before anything changes: one that does not read leaves the language in use
    // in force and is not remembered as the choice.
    const XmlDocument document = LanguageFile::read(m_crypt, m_choice.languagesDir + file);
    if (!document.isLoaded()) {
        qCWarning(lcLang) << "language file" << file << "is unreadable; the interface language stays"
                          << m_choice.currentLanguage;
        m_prompter.inform(m_labels.text(u"lang-file-corrupt"_s));
        checkLanguageInUse();
        return;
    }
    // m_menu is a QPointer, so it reads as null once the menu is destroyed and the checks are then
    // skipped.
    if (m_menu) {
        for (QAction* action : m_menu->actions())
            action->setChecked(action->data().toInt() == tag);
    }
    m_choice.currentLanguage = file;
    // The splash's status belonged to the earlier file; clearing it makes useBuiltInLabels false
    // now that a readable file is in use.
    m_choice.languageStatus.clear();
    m_labels.loadFromDocument(document, m_settings);
    qCInfo(lcLang) << "labels loaded from" << m_choice.languagesDir + file;
    // The choice is remembered only here, after a successful read, so a failed switch never
    // persists.
    m_settings.write(Hive::User, u"SelectedLanguage"_s, file);
    qCInfo(lcLang) << "interface language ->" << file;
    applyDirection();
    // The rebuild may rebuild this menu, which is why the action's connection is queued.
    if (m_rebuild)
        m_rebuild();
}

void InterfaceLanguage::checkLanguageInUse() {
    // The click may have moved the check; it goes back to the language in use.
    if (!m_menu)
        return;
    for (QAction* action : m_menu->actions())
        action->setChecked(m_list.languages.value(action->data().toInt()).file == m_choice.currentLanguage);
}

void InterfaceLanguage::applyDirection() const {
    const Qt::LayoutDirection direction = labelDirection(m_labels);
    // The direction is set only on change, so the log line appears once per real switch.
    if (QApplication::layoutDirection() != direction) {
        qCInfo(lcLang) << "layout direction ->" << (direction == Qt::RightToLeft ? "right to left" : "left to right");
        QApplication::setLayoutDirection(direction);
    }
}

} // namespace zavnews
