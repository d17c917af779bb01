/*
 * Offers a first-run user with no news service and no subscriptions a dialog to add one feed or
 * import a list. run marks the offer as made in the user hive right after the dialog closes, then
 * hands the typed value to the feed commands, shows any error, and reloads the user's feeds when
 * the subscriptions changed.
 */
#include "FeedOffer.h"

#include "app/chains/OwnFeeds.h"
#include "app/commands/FeedCommands.h"
#include "core/TickerModes.h"
#include "lang/Labels.h"
#include "platform/DialogRunner.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "webfeeds/SubscriptionStore.h"
#include "windows/FeedOfferDialog.h"

using namespace Qt::StringLiterals;

namespace zavnews {

const QString FeedOffer::kOfferedSetting = u"FeedsOffered"_s;

bool FeedOffer::wanted(bool newsService, bool hasSubscriptions, const QString& offered) {
    // wanted(false, false, "  ") is true, a blank setting counting as never offered; a service, a
    // subscription or any stored word gives false.
    return !newsService && !hasSubscriptions && offered.trimmed().isEmpty();
}

void FeedOffer::run() {
    if (m_uses.modes.closing())
        return;
    // The English fallback lives on the stack for the whole dialog.
    const Labels english;
    FeedOfferDialog dialog(m_uses.labels ? *m_uses.labels : english, m_uses.parent);
    // The ticker modes know a first-run dialog is up while exec runs.
    m_uses.modes.dialogOpened(TickerModes::Dialog::FirstRun);
    m_uses.platform.dialogs.exec(dialog);
    m_uses.modes.dialogClosed(TickerModes::Dialog::FirstRun);
    // Written before the choice is looked at, so Later or a close under way also counts as
    // offered.
    m_uses.platform.settings.write(Hive::User, kOfferedSetting, u"yes"_s);
    // A close begun while the dialog was up drops the choice.
    if (dialog.choice() == FeedOfferDialog::Choice::Later || m_uses.modes.closing()) {
        qCInfo(lcApp) << "feed offer: later";
        return;
    }
    FeedCommands commands(SubscriptionStore::defaultPath());
    const FeedCommandResult result = dialog.choice() == FeedOfferDialog::Choice::AddFeed
                                         ? commands.addFeed(dialog.value())
                                         : commands.importOpml(dialog.value());
    qCInfo(lcApp) << "feed offer:" << result.output.trimmed() << result.error.trimmed();
    if (result.exitStatus != 0)
        m_uses.platform.prompter.inform(result.error.trimmed());
    // The reload follows the changed flag, even after an error was shown.
    if (result.changed)
        m_uses.ownFeeds.reload();
}

} // namespace zavnews
