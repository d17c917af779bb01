#pragma once

#include "FakeAppBarShell.h"
#include "FakeConnectivityCheck.h"
#include "FakeDesktopNotifier.h"
#include "FakeDesktopPreferences.h"
#include "FakeDialogRunner.h"
#include "FakePrompter.h"
#include "FakeRowStage.h"
#include "FakeSettingsStore.h"
#include "FakeShell.h"
#include "FakeSoundPlayer.h"
#include "FakeDataFolders.h"
#include "FakeTrayIcon.h"
#include "platform/Platform.h"

namespace zavnews::test {

// Every platform service faked, bundled the way the ticker takes them.
struct FakePlatform {
    FakeSettingsStore settings;
    FakeDataFolders folders;
    FakePrompter prompter;
    FakeShell shell;
    std::shared_ptr<FakeConnectivityCheck> connectivity = std::make_shared<FakeConnectivityCheck>();
    FakeAppBarShell appBar;
    FakeSoundPlayer sound;
    FakeDialogRunner dialogs;
    // Set to a stage to scroll through it; by default Qt scrolls the row.
    RowStage* rowStage = nullptr;
    FakeTrayIcon tray;
    FakeDesktopNotifier notifier;
    FakeDesktopPreferences preferences;
    Platform platform() {
        return Platform{settings, folders, prompter, shell, connectivity, appBar, sound, dialogs, rowStage, &tray,
                        &notifier, &preferences};
    }
};

} // namespace zavnews::test
