/*
 * These tests check the label definition table: its size, its order and its English texts. They
 * also check that loading the defaults fills texts and stores three early messages in the user
 * hive.
 */
#include "lang/Labels.h"
#include "FakeSettingsStore.h"
#include "lang/LabelDefinitions.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace zavnews;

TEST(Labels, tableHasNinetyFourDistinctKeysInFileOrder) {
    QSet<QByteArray> keys;
    for (const LabelDefinition& label : kLabelDefinitions) {
        // re-install is the only label allowed an empty English text. The next test shows its text
        // being built from the web address.
        EXPECT_FALSE(label.englishText.empty() && label.key != "re-install");
        keys.insert(QByteArray(label.key.data(), qsizetype(label.key.size())));
    }
    EXPECT_EQ(keys.size(), 94);
    EXPECT_EQ(kLabelDefinitions.front().key, "settings");
    EXPECT_EQ(kLabelDefinitions.back().key, "closing");
}

TEST(Labels, defaultsCarryTheWebAddressAndStoreTheEarlyMessages) {
    test::FakeSettingsStore store;
    Labels labels;
    labels.loadDefaults(store, u"https://zavnews.test/"_s);
    EXPECT_EQ(labels.text(u"re-install"_s), u"Please reinstall the application from https://zavnews.test/"_s);
    EXPECT_EQ(labels.text(u"server-unavailable"_s), u"Server Temporarly Unavailable"_s);
    EXPECT_EQ(labels.text(u"no-such-key"_s), QString());
    // loadDefaults also writes these early messages into the user hive of the store it is given.
    EXPECT_EQ(store.user.value(u"MsgAlreadyRunning"_s), u"QuarraNews already running"_s);
    EXPECT_EQ(store.user.value(u"MsgLangFileNotExist"_s), u"Language file does not exist"_s);
    EXPECT_EQ(store.user.value(u"MsgLangFileCorrupt"_s), u"Language file corrupted"_s);
}
