#pragma once

#include <QString>

namespace zavnews {

class Labels;

// Texts of features that language files do not carry yet (the Headlines menu, the names screen
// readers say, the notification and motion settings): built in, in English and in Arabic, the
// Arabic ones used while the loaded labels read right to left. A key a language file does carry
// wins, so a translator can still override any of them.
namespace ExtraLabels {

QString text(const Labels& labels, const QString& key);
// Whether a key is one of these texts; for the test that every one has both languages.
bool known(const QString& key);

} // namespace ExtraLabels

} // namespace zavnews
