#include "platform/IniSettingsStore.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using zavnews::Hive;
using zavnews::IniSettingsStore;

TEST(IniSettingsStore, placeholder) { SUCCEED(); }
