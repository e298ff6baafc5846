// The rank rewards of the stored play dates, the carry of a tomorrow's-map
// score into the daily pair, and the notice of a paid place.

#include "game/boards/RankRewards.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Waits.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/util/DateTime.hpp"
#include "game/account/AuthenticationManager.hpp"
#include "game/boards/LeaderboardManager.hpp"
#include "game/profile/BookingQueue.hpp"
#include "game/profile/DayBestBooking.hpp"
#include "game/daily/DayManager.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/profile/SaveGameManager.hpp"
#include "game/profile/SaveBooking.hpp"
#include "game/profile/SavedNumber.hpp"
#include "services/Services.hpp"
#include "services/leaderboards/LeaderboardsException.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <map>
#include <utility>

namespace game {

using engine::DateTime;
using engine::Log;

namespace {

constexpr int kAttempts = 3;
constexpr int kDelayMilliseconds = 1000;

// A claim key holds the play date it settled, as the same text that stood under the date key. A
// claim for an older date therefore never blocks the reward of a newer one.
constexpr const char* DailyDateKey = "DailyHighScoreDate";
constexpr const char* DailyClaimKey = "DailyRewardClaimed";
constexpr const char* TomorrowDateKey = "TomorrowHighScoreDate";
constexpr const char* TomorrowClaimKey = "TomorrowRewardClaimed";

/// The claim keys of the stored play dates; a date settled under one of
/// them is settled for the board and date the other would read.
const std::vector<std::string> ClaimKeys() { return {DailyClaimKey, TomorrowClaimKey}; }

// The amount appears twice, as the number that is paid and as the text the notice shows; the two
// must be changed together.
struct RankReward {
    bool rubies = false;
    int amount = 0;
    const char* amountText = "";
};

// Ranks count from 0, so case 0 is the first place. Ranks 3 and 4 share one reward, and from rank
// 5 on nothing is paid.
std::optional<RankReward> RewardOfRank(int rank) {
    switch (rank) {
    case 0: return RankReward{true, 200, "200"};
    case 1: return RankReward{true, 125, "125"};
    case 2: return RankReward{false, 500, "500"};
    case 3:
    case 4: return RankReward{false, 250, "250"};
    default: return std::nullopt;
    }
}

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

/// The day's midnight as the backend's UTC time.
std::chrono::sys_time<std::chrono::milliseconds> AsUtc(const DateTime& day) {
    return std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(day.UnixMilliseconds()));
}

/// One key read with retries: present, absent or failed; failed without a store.
engine::Task<CloudLoadResult<std::string>> Load(std::string key) {
    SaveGameManager* store = SaveGameManager::Instance();
    if (!store) co_return CloudLoadResult<std::string>::Failed("the scene has no cloud save manager");
    co_return co_await store->LoadDataWithRetryChecked(std::move(key), kAttempts, kDelayMilliseconds);
}

/// A claim as a booking: stored with the cloud store's retried save.
std::unique_ptr<Booking> ClaimOf(const std::string& key, const std::string& date) {
    std::map<std::string, std::string> claim{{key, date}};
    return std::make_unique<SaveBooking>(std::move(claim), SaveBooking::Access::Private, true);
}

// Callers take false as a claim that was not kept and end the settlement as Failed.
bool BookClaim(const std::string& key, const std::string& date) {
    return BookingQueue::Ensure().Add(ClaimOf(key, date));
}

// An absent score and one that is not a number both count as 0. A failed read would look the same,
// so callers test IsFailed first.
int AsScore(const CloudLoadResult<std::string>& loaded) {
    if (!loaded.IsPresent()) return 0;
    return SavedNumber::ParseInt(loaded.value).value_or(0);
}

} // namespace

std::string RankRewards::TypeName() const { return engine::RegisteredTypeName(*this); }

// Found through the leaderboard manager and not kept in a static of its own, so the answer is the
// component beside the current manager, also when asked from a scene copy.
RankRewards* RankRewards::Instance() {
    LeaderboardManager* boards = LeaderboardManager::Instance();
    return boards ? boards->gameObject()->GetComponent<RankRewards>() : nullptr;
}

// Dereferenced without a test: the component must stand on an object that also carries a
// LeaderboardManager.
LeaderboardManager& RankRewards::Boards() const { return *gameObject()->GetComponent<LeaderboardManager>(); }

// Takes over the references only. The started flag, the end of the daily reward and the report
// values stay, so a reload neither starts the settlement again nor empties the report. A
// settlement still running shows its notice in the new scene's objects, because they are looked up
// when the notice is shown.
void RankRewards::AdoptSceneObjectsOf(const RankRewards& copy) {
    lastScoreUiPanelDaily = copy.lastScoreUiPanelDaily;
    lastScoreUiTextDaily = copy.lastScoreUiTextDaily;
    dailyRewardImg = copy.dailyRewardImg;
    dailyRewardAmountText = copy.dailyRewardAmountText;
    lastScoreUiPanelTomorrow = copy.lastScoreUiPanelTomorrow;
    lastScoreUiTextTomorrow = copy.lastScoreUiTextTomorrow;
    tomorrowRewardImg = copy.tomorrowRewardImg;
    tomorrowRewardAmountText = copy.tomorrowRewardAmountText;
    rubySprite = copy.rubySprite;
    coinSprite = copy.coinSprite;
    invManager = copy.invManager;
}

void RankRewards::Start() {
    // The object outlives the scene, so Start runs once per process; a
    // reloaded scene's copy is switched off before it starts.
    if (Instance() != this || dailyResultsStarted_) return;
    // Set before the chain starts, so a second Start returns above even while the first chain is
    // still waiting.
    dailyResultsStarted_ = true;
    engine::FireAndForget(RunDailyResults(), "Settling the daily results");
}

// The handed-over reference goes first; the search runs only when that reference yields no hub.
InventoryManager* RankRewards::CurrentProfile() const {
    if (InventoryManager* hub = invManager.Get()) return hub;
    return engine::FindObjectOfType<InventoryManager>(true);
}

engine::Task<InventoryManager*> RankRewards::WaitForProfile() {
    auto ready = [this] {
        InventoryManager* hub = CurrentProfile();
        return hub && hub->IsInitialized();
    };
    // Each frame asks again: a reload replaces the hub that was waited on.
    if (!ready()) co_await engine::WaitUntil{ready};
    // Looked up afresh and not kept from the predicate, so the caller gets the hub that is current
    // when the wait ends. Callers should ask again after long waits of their own.
    co_return CurrentProfile();
}

// Runs strictly in sequence: the sign-in, the loaded profile, the rewards, then the promotion. The
// waits have no time limit, so without a sign-in or a hub nothing is settled in this run.
engine::Task<void> RankRewards::RunDailyResults() {
    if (!AuthenticationManager::Instance()) {
        co_await engine::WaitUntil([] { return AuthenticationManager::Instance() != nullptr; });
    }
    co_await AuthenticationManager::Instance()->WaitUntilSignedIn();
    co_await WaitForProfile();
    // The stored daily date is settled before the promotion may replace it.
    co_await GetLastPlaythroughScore();
    co_await CheckIfTomorrowScoreIsToday();
}

engine::Task<void> RankRewards::GetLastPlaythroughScore() {
    // Only the daily end is kept, because the promotion replaces the daily pair and must know
    // whether that date is still owed.
    dailyRewardEnd_ = co_await ProcessRewardForDate(DailyDateKey, DailyClaimKey);
    // Starts only after the daily pair has ended: each pass reads the other pair's claim before it
    // pays, so running both at once could let each miss the other's claim for a shared date.
    co_await ProcessRewardForDate(TomorrowDateKey, TomorrowClaimKey);
}

engine::Task<void> RankRewards::CheckIfTomorrowScoreIsToday() {
    CloudLoadResult<std::string> tomorrowScore = co_await Load("TomorrowHighScore");
    CloudLoadResult<std::string> tomorrowDate = co_await Load(TomorrowDateKey);
    // A failed read of the date ends here as well, without a warning; the stored pair is left as
    // it is.
    if (!tomorrowDate.IsPresent() || tomorrowDate.value.empty()) co_return;

    co_await Boards().WaitForMapBoard();
    DayManager* days = Boards().CurrentDayManager();
    if (!days) co_return;
    // Compared as text, without parsing, so the saved date must be written in the same format as
    // dateWhenGameOpened.
    if (tomorrowDate.value != days->dateWhenGameOpened) {
        Log::Info("Last saved tomorrow score is not today.");
        co_return;
    }
    if (tomorrowScore.IsFailed()) {
        Log::Warning("\"TomorrowHighScore\" could not be read; tomorrow's score is not carried over.");
        co_return;
    }
    // Settled and NotDue both let the promotion go on. Failed stops it, since replacing the date
    // would lose the only record of which day is still owed. The field also starts as Failed, so
    // the promotion is held back until the daily pass has run.
    if (dailyRewardEnd_ == RewardEnd::Failed) {
        Log::Warning("The reward of the stored daily date is not settled yet; tomorrow's score is not carried over.");
        co_return;
    }
    // Read only now, after the rewards and the board wait, so the comparison below uses a recent
    // daily pair.
    CloudLoadResult<std::string> dailyScore = co_await Load("DailyHighScore");
    CloudLoadResult<std::string> dailyDate = co_await Load(DailyDateKey);
    if (dailyScore.IsFailed() || dailyDate.IsFailed()) {
        Log::Warning("The daily high score could not be read; tomorrow's score is not carried over.");
        co_return;
    }
    // The scores are compared only when the daily pair is already today's. With 12 stored for
    // today, a carried 9 or 12 changes nothing and a 15 goes on; with 12 stored for an earlier
    // day, even a 9 goes on, because that 12 belongs to another board.
    if (dailyDate.IsPresent() && dailyDate.value == days->dateWhenGameOpened &&
        AsScore(dailyScore) >= AsScore(tomorrowScore)) {
        co_return;
    }
    // Booked, so it goes after (and reads the best left by) a death's booking
    // before it, and a death after it reads what it stored: neither can write
    // a lower score over a higher one.
    DayBestBooking::Run promotion;
    promotion.map = DayBestBooking::Map::Promotion;
    promotion.score = AsScore(tomorrowScore);
    promotion.date = tomorrowDate.value;
    BookingQueue::Ensure().Add(std::make_unique<DayBestBooking>(std::move(promotion)));
}

// Checks the stored date, today's date, both claims and the board entry in turn, and pays only
// when all of them allow it. The end tells the caller what to do with the date: Failed means a
// later try may still pay it, so the date must be kept, while Settled means it may be replaced.
engine::Task<RankRewards::RewardEnd> RankRewards::ProcessRewardForDate(std::string scoreDateKey,
                                                                     std::string rewardClaimKey) {
    CloudLoadResult<std::string> stored = co_await Load(scoreDateKey);
    // Kept apart from an absent date: an unreadable one may still be owed, so it must not count as
    // settled.
    if (stored.IsFailed()) {
        Log::Error("Failed to load saved date for " + scoreDateKey + ": " + stored.error);
        co_return RewardEnd::Failed;
    }
    if (!stored.IsPresent() || stored.value.empty()) {
        Log::Info("No saved date found for " + scoreDateKey + ". Skipping reward.");
        co_return RewardEnd::Settled;
    }
    const std::string dateText = stored.value;
    std::optional<DateTime> playDate = DateTime::ParseInvariantDate(dateText);
    // Counts as settled because another launch would read the same text and fail again; as Failed
    // it would block the promotion every time.
    if (!playDate) {
        Log::Error("Failed to parse saved date for " + scoreDateKey + ": " + dateText);
        co_return RewardEnd::Settled;
    }

    // The wait comes before the day is read, as in CheckIfTomorrowScoreIsToday; both methods take
    // today from the day manager and not from the device's clock.
    co_await Boards().WaitForMapBoard();
    DayManager* days = Boards().CurrentDayManager();
    const std::string todayText = days ? days->dateWhenGameOpened : std::string();
    std::optional<DateTime> today = DateTime::ParseInvariantDate(todayText);
    // Here the stored date is good and only today is unknown, so the reward stays open for a later
    // try.
    if (!today) {
        Log::Error("Failed to parse today's date: " + todayText);
        co_return RewardEnd::Failed;
    }
    // Today itself is not due yet, since places on its board can still change: a date stored on
    // Monday is paid from Tuesday on. The tomorrow pair usually ends here on the day it was saved.
    if (*playDate >= *today) {
        Log::Info(scoreDateKey + " (" + playDate->ToInvariantDate() + ") has not passed yet (today is " +
                  today->ToInvariantDate() + "). Skipping reward.");
        co_return RewardEnd::NotDue;
    }

    CloudLoadResult<std::string> claimed = co_await Load(rewardClaimKey);
    if (claimed.IsFailed()) {
        Log::Error("Failed to load the claim " + rewardClaimKey + ": " + claimed.error);
        co_return RewardEnd::Failed;
    }
    // Matches the stored text itself, not the parsed day, so the claim must be booked with
    // dateText unchanged.
    if (claimed.IsPresent() && claimed.value == dateText) {
        Log::Info("Reward for " + scoreDateKey + " has already been claimed for date " + dateText + ".");
        co_return RewardEnd::Settled;
    }

    const std::string weekday = playDate->DayOfWeekName();
    // The board's id is the lower-case weekday with the suffix, such as "monday" followed by
    // LeaderboardSuffix, while the notice uses the weekday as it came.
    const std::string board = Lower(weekday) + DayManager::LeaderboardSuffix;

    // Both pairs may hold the same date: its board pays once.
    for (const std::string& otherKey : ClaimKeys()) {
        // This pair's own claim was already checked above.
        if (rewardClaimKey == otherKey) continue;
        CloudLoadResult<std::string> other = co_await Load(otherKey);
        if (other.IsFailed()) {
            Log::Error("Failed to load the claim " + otherKey + ": " + other.error);
            co_return RewardEnd::Failed;
        }
        if (other.IsPresent() && other.value == dateText) {
            Log::Info("Reward for " + scoreDateKey + " was already paid for date " + dateText + " through " +
                      otherKey + ".");
            // Pays nothing but books this pair's claim too, so the next launch stops at the check
            // of its own claim. The record carries no rank or currency, which marks it as paid
            // through the other key.
            if (!BookClaim(rewardClaimKey, dateText)) co_return RewardEnd::Failed;
            rewards_.claimed.push_back({scoreDateKey, dateText, board, std::nullopt, std::nullopt, 0});
            co_return RewardEnd::Settled;
        }
    }

    const int weekdayNumber = playDate->DayOfWeek();
    std::optional<DateTime> reset = playDate->AddDays(-((weekdayNumber + 3) % 7));
    if (reset) reset = reset->AddTicks(23 * DateTime::TicksPerHour + 30 * DateTime::TicksPerMinute);
    if (reset && *reset > *playDate) {
        Log::Info("Leaderboard for " + scoreDateKey + " has been reset since play date " + dateText +
                  ". Skipping reward.");
        co_return RewardEnd::Settled;
    }

    try {
        services::LeaderboardEntry entry;
        bool found = true;
        try {
            // The day's midnight picks the period to read, so an older play date gets the entry of
            // its own period and not of the current one.
            engine::Task<services::LeaderboardEntry> reading =
                services::Services::Suite().Leaderboards().GetPlayerScoreInPeriod(board, AsUtc(*playDate));
            entry = co_await reading;
        } catch (const services::LeaderboardsException& e) {
            // Only a missing entry means that the player has no place. Every other reason goes on
            // to the outer catch and ends as Failed, so an outage is not mistaken for an empty
            // board.
            if (e.Reason() != services::LeaderboardsErrorReason::EntryNotFound) throw;
            found = false;
        }
        // No claim is booked here, so the next launch asks the board again as long as this date
        // stays stored.
        if (!found) {
            Log::Info("No leaderboard score found for {0} ({1} leaderboard).", scoreDateKey, weekday);
            co_return RewardEnd::Settled;
        }
        Log::Info("For {0} (played on {1}), score: {2}", scoreDateKey, weekday, entry.Score);

        const std::optional<RankReward> reward = RewardOfRank(entry.Rank);
        // The claim before the grant, in one booking: a claim that is not kept
        // pays nothing, and one that is kept is paid. The grant's own id ties
        // it to the claim, so it is paid once however often it is booked.
        bool booked = false;
        if (reward) {
            // Asked for again although the chain has waited for it before: the scene may have been
            // reloaded during the reads above, and the grant needs the current hub.
            InventoryManager* payer = co_await WaitForProfile();
            Wallet::RewardBooking booking;
            // Built from the claim key and the play date alone, so a repeat of the same settlement
            // gives the same id, while the two pairs and different days give different ones.
            booking.requestId = "rank-" + rewardClaimKey + "-" + playDate->ToIsoDate();
            booking.before.push_back(ClaimOf(rewardClaimKey, dateText));
            try {
                Wallet& wallet = payer->GetWallet();
                engine::Task<void> paying = reward->rubies ? wallet.AddRubiesReward(reward->amount, std::move(booking))
                                                           : wallet.AddCoinsReward(reward->amount, std::move(booking));
                co_await paying;
                booked = true;
            } catch (const std::exception& e) {
                Log::Error("Reward for " + scoreDateKey + " is not paid for date " + dateText + ": " + e.what());
                // Not kept: the local total gives it back.
                if (reward->rubies) payer->GetWallet().TakeBackRubiesReward(reward->amount);
                else payer->GetWallet().TakeBackCoinsReward(reward->amount);
            }
        } else {
            // A place without a reward is claimed as well, so the next launch does not read the
            // board and show the notice again.
            booked = BookClaim(rewardClaimKey, dateText);
        }
        if (!booked) {
            Log::Error("Reward for " + scoreDateKey + " is not paid for date " + dateText +
                       ": its claim could not be saved.");
            co_return RewardEnd::Failed;
        }
        // Shown only once the booking is kept, so the player is never told of a reward that the
        // next launch has to try again.
        ShowRewardNotice(scoreDateKey, entry.Rank, weekday);
        // The record keeps the rank counted from 0, while the notice shows it counted from 1.
        RewardClaimReportValues record{scoreDateKey, dateText, board, entry.Rank, std::nullopt, 0};
        if (reward) {
            record.currency = reward->rubies ? "RUBY" : "COIN";
            record.amount = reward->amount;
        }
        rewards_.claimed.push_back(record);
        Log::Info("Reward for " + scoreDateKey + " successfully claimed for date " + dateText + ".");
        co_return RewardEnd::Settled;
    } catch (const std::exception& e) {
        // Errors of the board read and of the wait for the profile arrive here; a failed grant has
        // its own catch above, because it must also take back the local amount.
        Log::Error("Error fetching leaderboard score for " + scoreDateKey + ": " + e.what());
    }
    co_return RewardEnd::Failed;
}

// Any key other than the daily one uses the tomorrow objects. Each object is tested by itself, so
// a scene that lacks one still shows the rest.
void RankRewards::ShowRewardNotice(const std::string& scoreDateKey, int rank, const std::string& weekday) {
    const bool daily = scoreDateKey == DailyDateKey;
    engine::GameObject* panel = (daily ? lastScoreUiPanelDaily : lastScoreUiPanelTomorrow).Get();
    engine::Text* text = (daily ? lastScoreUiTextDaily : lastScoreUiTextTomorrow).Get();
    engine::Image* picture = (daily ? dailyRewardImg : tomorrowRewardImg).Get();
    engine::Text* amount = (daily ? dailyRewardAmountText : tomorrowRewardAmountText).Get();
    // Rank 0 on Monday's board reads "You finished number 1 on the Monday leaderboard!".
    const std::string message = fmt::format("You finished number {0} on the {1} leaderboard!", rank + 1, weekday);
    // Stored before the scene objects are touched, so the report has the text even when the scene
    // has no panel. With two notices in one run the later one, of the tomorrow pair, remains.
    rewards_.notice = message;
    if (panel) panel->SetActive(true);
    if (text) text->text = message;
    // A place without a reward changes only the text; picture and amount keep what they showed
    // before.
    if (std::optional<RankReward> reward = RewardOfRank(rank)) {
        if (picture) picture->sprite = reward->rubies ? rubySprite : coinSprite;
        if (amount) amount->text = reward->amountText;
    }
}

// Returns a copy, so the caller's values do not change when a later settlement adds to them.
std::optional<RewardsReportValues> RankRewards::ReadReportValues() {
    RankRewards* rewards = Instance();
    if (!rewards) return std::nullopt;
    return rewards->rewards_;
}

} // namespace game

// The same eleven members as in AdoptSceneObjectsOf. A new scene reference belongs in both places:
// without the line here it is not registered, and without the one there it still points into the
// old scene after a reload.
DAYLILY_COMPONENT(game::RankRewards) {
    using R = game::RankRewards;
    d.Field("lastScoreUiPanelDaily", &R::lastScoreUiPanelDaily);
    d.Field("lastScoreUiTextDaily", &R::lastScoreUiTextDaily);
    d.Field("dailyRewardImg", &R::dailyRewardImg);
    d.Field("dailyRewardAmountText", &R::dailyRewardAmountText);
    d.Field("lastScoreUiPanelTomorrow", &R::lastScoreUiPanelTomorrow);
    d.Field("lastScoreUiTextTomorrow", &R::lastScoreUiTextTomorrow);
    d.Field("tomorrowRewardImg", &R::tomorrowRewardImg);
    d.Field("tomorrowRewardAmountText", &R::tomorrowRewardAmountText);
    d.Field("rubySprite", &R::rubySprite);
    d.Field("coinSprite", &R::coinSprite);
    d.Field("invManager", &R::invManager);
}
