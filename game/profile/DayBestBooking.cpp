/*
 * Decides what a finished run earns against the stored best and then makes the resulting writes
 * one at a time. The first Step lets the watcher refine the dates, runs Decide and returns; each
 * later Step makes the write at the front of writes_ and removes it once it has succeeded. State
 * and FromState carry the decision, the writes still to make and their request ids, so a restored
 * booking goes on where it stopped. The watch callbacks are not part of that state, and each is
 * tested before it is called.
 */
#include "game/profile/DayBestBooking.hpp"

#include "engine/core/Log.hpp"
#include "game/profile/SavedNumber.hpp"
#include "services/Services.hpp"
#include "services/leaderboards/LeaderboardsException.hpp"

#include <map>
#include <set>
#include <stdexcept>

namespace game {
namespace {

using engine::Log;

// These names go into the stored state and MapFromName reads them back, so a changed name would
// make bookings already stored fail to load.
const char* MapName(DayBestBooking::Map map) {
    switch (map) {
    case DayBestBooking::Map::Today: return "today";
    case DayBestBooking::Map::Tomorrow: return "tomorrow";
    case DayBestBooking::Map::Promotion: return "promotion";
    }
    return "today";
}

DayBestBooking::Map MapFromName(const std::string& name) {
    if (name == "today") return DayBestBooking::Map::Today;
    if (name == "tomorrow") return DayBestBooking::Map::Tomorrow;
    if (name == "promotion") return DayBestBooking::Map::Promotion;
    // An unknown name throws instead of falling back to a map, since the map chooses the keys a
    // score is written to.
    throw std::runtime_error("unknown map " + name);
}

const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

} // namespace

// Every write gets its own id here, before anything is decided. FromState replaces all five with
// the stored ones.
DayBestBooking::DayBestBooking(Run run)
    : run_(std::move(run)), bestId_(BookingRequestId()), postId_(BookingRequestId()), ghostId_(BookingRequestId()),
      skinId_(BookingRequestId()), costumeId_(BookingRequestId()) {}

// A promotion falls on the daily side here and in DateKey: it writes into today's pair, although
// its score was made on tomorrow's map.
const char* DayBestBooking::ScoreKey() const {
    return run_.map == Map::Tomorrow ? "TomorrowHighScore" : "DailyHighScore";
}
const char* DayBestBooking::DateKey() const {
    return run_.map == Map::Tomorrow ? "TomorrowHighScoreDate" : "DailyHighScoreDate";
}
const char* DayBestBooking::GhostKey() const {
    return run_.map == Map::Tomorrow ? "tomorrowGhostData" : "lastPlaythrough";
}

std::string DayBestBooking::Describe() const {
    if (run_.map == Map::Promotion) return fmt::format("the promotion of tomorrow's score {0}", run_.score);
    return fmt::format("the score {0} of {1}'s map", run_.score, MapName(run_.map));
}

std::vector<std::string> DayBestBooking::Touches() const {
    std::vector<std::string> touched{std::string("save:") + ScoreKey(), std::string("save:") + DateKey()};
    // A promotion's decision holds the Best write or nothing, so it touches the score and date
    // keys and no board or public record.
    if (run_.map != Map::Promotion) {
        touched.push_back("board:" + run_.board);
        touched.push_back(std::string("public:") + GhostKey());
        touched.push_back("public:PlayerSkinOnDeath");
        touched.push_back("public:PlayerCostumeOnDeath");
    }
    return touched;
}

nlohmann::json DayBestBooking::State() const {
    nlohmann::json writes = nlohmann::json::array();
    // writes_ holds what is still to be made, in order. After the Best write of a new best, the
    // stored list is post, ghost, looks.
    for (Write w : writes_) {
        writes.push_back(w == Write::Best ? "best" : w == Write::Post ? "post" : w == Write::Ghost ? "ghost" : "looks");
    }
    return {{"map", MapName(run_.map)},
            {"score", run_.score},
            {"date", run_.date},
            {"endDate", run_.endDate},
            {"mapDate", run_.mapDate},
            {"board", run_.board},
            {"ghost", run_.ghostJson},
            {"ghostSamples", run_.ghostSamples},
            {"skin", run_.skin},
            {"costume", run_.costume},
            {"decided", decided_},
            {"branch", branch_},
            {"writes", writes},
            {"ids", {{"best", bestId_}, {"post", postId_}, {"ghost", ghostId_}, {"skin", skinId_}, {"costume", costumeId_}}}};
}

// Reads back what State wrote. Map, score, date, ids, decided and writes must be there, or at()
// throws; the other fields fall back to empty or 0.
std::unique_ptr<DayBestBooking> DayBestBooking::FromState(const nlohmann::json& state) {
    Run run;
    run.map = MapFromName(state.at("map").get<std::string>());
    run.score = state.at("score").get<int>();
    run.date = state.at("date").get<std::string>();
    run.endDate = state.value("endDate", std::string());
    run.mapDate = state.value("mapDate", std::string());
    run.board = state.value("board", std::string());
    run.ghostJson = state.value("ghost", std::string());
    run.ghostSamples = state.value("ghostSamples", std::size_t{0});
    run.skin = state.value("skin", std::string());
    run.costume = state.value("costume", std::string());
    auto booking = std::make_unique<DayBestBooking>(std::move(run));
    // The constructor has just drawn new ids. The stored ones must replace them, or a write sent
    // before the restart would go out again under a different id.
    const nlohmann::json& ids = state.at("ids");
    booking->bestId_ = ids.at("best").get<std::string>();
    booking->postId_ = ids.at("post").get<std::string>();
    booking->ghostId_ = ids.at("ghost").get<std::string>();
    booking->skinId_ = ids.at("skin").get<std::string>();
    booking->costumeId_ = ids.at("costume").get<std::string>();
    booking->decided_ = state.at("decided").get<bool>();
    booking->branch_ = state.value("branch", std::string());
    for (const auto& w : state.at("writes")) {
        const std::string name = w.get<std::string>();
        if (name == "best") booking->writes_.push_back(Write::Best);
        else if (name == "post") booking->writes_.push_back(Write::Post);
        else if (name == "ghost") booking->writes_.push_back(Write::Ghost);
        else if (name == "looks") booking->writes_.push_back(Write::Looks);
        else throw std::runtime_error("unknown write " + name);
    }
    // A restored booking made its decision in an earlier run: its dates are final.
    booking->refined_ = true;
    return booking;
}

void DayBestBooking::SetDates(const std::string& date, const std::string& endDate) {
    // The decision was made on the old dates, and the Best write stores run_.date, so the dates
    // must not move after it.
    if (decided_) return;
    if (!date.empty()) run_.date = date;
    if (!endDate.empty()) run_.endDate = endDate;
}

std::optional<RetryPolicy> DayBestBooking::FirstRound() const {
    // There is a policy just while a write is waiting: none before the decision and none once the
    // list is empty. It belongs to the front write, so the policy changes as Step removes writes.
    if (!decided_ || writes_.empty()) return std::nullopt;
    switch (writes_.front()) {
    case Write::Best:
        return RetryPolicy{3, 1000, CountedFailures::Any,
                           {"Data saved successfully on attempt {0}", "Save attempt {0} failed: {1}",
                            "Failed to save data after multiple attempts."},
                           {}, "the save of the day's best"};
    case Write::Post:
        return RetryPolicy{3, 1000, CountedFailures::Any,
                           {"Score posted successfully on attempt {0}", "Post score attempt {0} failed: {1}",
                            "Failed to post score after multiple attempts."},
                           {}, "the post of the score " + std::to_string(run_.score)};
    case Write::Ghost:
        return RetryPolicy{3, 1000, CountedFailures::CloudStore,
                           {"Player ghost data saved to cloud successfully on attempt {0}.",
                            "Attempt {0} to save ghost data failed: {1}", "Failed to save ghost data after maximum retries."},
                           {}, "the save of the ghost data"};
    case Write::Looks:
        return RetryPolicy{3, 1000, CountedFailures::CloudStore,
                           {"Player skin and costume saved successfully on attempt {0}.",
                            "Attempt {0} to save skin and costume failed: {1}",
                            "Failed to save player profile pic after maximum retries."},
                           {}, "the save of the skin and costume"};
    }
    return std::nullopt;
}

// Records the decision and tells the watcher about it. The list is trimmed before the callbacks
// run, so an upload is not announced for a run that has no ghost data.
void DayBestBooking::Decided(std::string branch, std::vector<Write> writes) {
    decided_ = true;
    branch_ = std::move(branch);
    writes_ = std::move(writes);
    if (run_.ghostJson.empty()) std::erase(writes_, Write::Ghost);
    bool ghost = false;
    // The ghost text is part of State, so dropping it when no upload is planned keeps the stored
    // booking small.
    for (Write w : writes_) ghost = ghost || w == Write::Ghost;
    if (!ghost) run_.ghostJson.clear(); // nothing to keep it for
    if (watch_.decided) watch_.decided(branch_);
    // Announces the planned writes together, before the first one is sent; the calls that report
    // success come later, from Make.
    for (Write w : writes_) {
        if (w == Write::Post && watch_.posting) watch_.posting(run_.score);
        if (w == Write::Ghost && watch_.uploading)
            watch_.uploading(run_.map == Map::Tomorrow ? "tomorrow" : "today", GhostKey(), run_.ghostSamples);
        if (w == Write::Looks && watch_.savingLooks) watch_.savingLooks();
    }
}

// Loads the score and date of the run's day in one call, picks the branch and hands its writes to
// Decided. It sends no write itself.
engine::Task<void> DayBestBooking::Decide(const BookingContext& context) {
    context.CheckPlayer(Describe());
    std::set<std::string> keys{ScoreKey(), DateKey()};
    engine::Task<std::map<std::string, std::string>> loading = services::Services::Suite().CloudSave().Load(keys);
    const std::map<std::string, std::string> stored = co_await loading;
    const int score = run_.score;
    const std::string& runDate = run_.date;
    std::optional<int> savedBest;
    // A stored score that cannot be parsed leaves savedBest empty, so it counts as 0 below, just
    // like a missing one.
    if (auto it = stored.find(ScoreKey()); it != stored.end()) savedBest = SavedNumber::ParseInt(it->second);
    std::optional<std::string> savedDate;
    if (auto it = stored.find(DateKey()); it != stored.end()) savedDate = it->second;

    if (run_.map == Map::Promotion) {
        // A promotion never lowers a best already stored for its day.
        if (savedDate == runDate && savedBest.value_or(0) >= score) {
            Decided("kept", {});
        } else {
            Decided("promoted", {Write::Best});
        }
        co_return;
    }
    const bool tomorrow = run_.map == Map::Tomorrow;
    if (savedBest && tomorrow) Log::Info("Loaded tomorrow high score from cloud: {0}", *savedBest);
    if (savedBest && !tomorrow) Log::Info("Loaded daily high score from cloud: {0}", *savedBest);
    int best = savedBest.value_or(0);
    // The stored best belongs to its stored date. If 40 was saved for another day, it counts as 0
    // here and a score of 3 is a new best.
    if (savedDate.value_or("") != runDate) {
        Log::Info("New day detected. Resetting daily high score.");
        best = 0;
    }
    if (watch_.bestRead) watch_.bestRead(best);
    const bool newBest = score > best;
    // A score of 0 is not greater than a best of 0, so a scoreless run needs its own test to be
    // saved and posted at all.
    const bool firstZero = score == 0 && best == 0;

    // On tomorrow's map the run's end date and the map date play no part; the score alone chooses
    // the writes.
    if (tomorrow) {
        if (newBest) {
            Log::Info("New tomorrow score {0} is higher than saved tomorrow score {1}. Saving the new tomorrow score.",
                      score, best);
            Decided("tomorrow", {Write::Best, Write::Post, Write::Ghost, Write::Looks});
        } else if (firstZero) {
            Decided("tomorrow", {Write::Best, Write::Post});
        } else {
            Log::Info("Current tomorrow score {0} is not higher than the saved tomorrow score {1}. No save necessary.",
                      score, best);
            Decided("tomorrow", {Write::Looks});
        }
        co_return;
    }
    // The day check applies to runs that would write a best. Others go straight to the last branch
    // and save the looks, even when the day changed.
    if (newBest || firstZero) {
        Log::Info(runDate);
        Log::Info(run_.endDate);
        Log::Info(TrueOrFalse(runDate == run_.endDate));
        // Start and end both on the day of the scene's map, all three known: a
        // run started just after midnight on the old map is no run of the new day.
        const bool sameDay = !run_.mapDate.empty() && runDate == run_.mapDate && run_.endDate == run_.mapDate;
        if (!sameDay) {
            if (newBest) Log::Info("MAP HAS CHANGED DURING RUN! LOAD THE NEW MAP!");
            // With no writes the list is empty, so Step reports the booking finished straight
            // after this decision.
            Decided("dayChanged", {});
        } else if (newBest) {
            Log::Info("New daily score {0} is higher than saved daily score {1}. Saving the new daily score.", score,
                      best);
            Decided("newBest", {Write::Best, Write::Post, Write::Ghost, Write::Looks});
        } else {
            Decided("firstZero", {Write::Best, Write::Post});
        }
        co_return;
    }
    Log::Info("Current daily score {0} is not higher than the saved daily score {1}. No save necessary.", score, best);
    Decided("noBest", {Write::Looks});
}

// Sends one write and returns when it has succeeded. A failure leaves as an exception before Step
// removes the write, so the same write is still at the front for the next attempt, with the same
// request id.
engine::Task<void> DayBestBooking::Make(Write write, const BookingContext& context) {
    context.CheckPlayer(Describe());
    services::CloudSaveService& store = services::Services::Suite().CloudSave();
    switch (write) {
    case Write::Best: {
        // Score and date go in one save. Written apart, a failure between them could leave the new
        // score beside an old date, and Decide would count it as 0.
        std::map<std::string, std::string> best{{ScoreKey(), std::to_string(run_.score)}, {DateKey(), run_.date}};
        engine::Task<void> saving = store.Save(best, bestId_);
        co_await saving;
        for (const auto& [key, value] : best) Log::Info("Data saved successfully. Key: {0}, Value: {1}", key, value);
        break;
    }
    case Write::Post: {
        // Holds the leaderboard error so that it can be logged and then rethrown unchanged once
        // the handler is left. Exceptions of other types pass through without this log line.
        std::exception_ptr failure;
        try {
            engine::Task<services::LeaderboardEntry> adding = services::Services::Suite().Leaderboards().AddPlayerScore(
                run_.board, static_cast<double>(run_.score), postId_);
            const services::LeaderboardEntry entry = co_await adding;
            Log::Info("Score posted to the leaderboard.");
            if (watch_.posted) watch_.posted(run_.board, entry);
        } catch (const services::LeaderboardsException&) {
            failure = std::current_exception();
        }
        if (failure) {
            Log::Error("Error posting score: " + engine::DescribeException(failure));
            std::rethrow_exception(failure);
        }
        break;
    }
    case Write::Ghost: {
        std::map<std::string, std::string> record{{GhostKey(), run_.ghostJson}};
        engine::Task<void> saving = store.SavePublic(record, ghostId_);
        co_await saving;
        if (watch_.uploaded) watch_.uploaded(true);
        break;
    }
    // Two saves, each with its own id. If the costume fails, the next attempt starts again with
    // the skin, under the id the skin had before.
    case Write::Looks: {
        std::map<std::string, std::string> skin{{"PlayerSkinOnDeath", run_.skin}};
        engine::Task<void> savingSkin = store.SavePublic(skin, skinId_);
        co_await savingSkin;
        // The player is checked again because the skin's save suspended this method before the
        // costume is sent.
        context.CheckPlayer(Describe());
        std::map<std::string, std::string> costume{{"PlayerCostumeOnDeath", run_.costume}};
        engine::Task<void> savingCostume = store.SavePublic(costume, costumeId_);
        co_await savingCostume;
        break;
    }
    }
}

// Returns true once nothing is left to write. Each call does one piece of work, either the
// decision or a single write, so the state can be stored between them.
engine::Task<bool> DayBestBooking::Step(const BookingContext& context) {
    // The flag is set before the callback, so the dates are refined once at most, even if the
    // decision fails and Step runs again.
    if (!refined_) {
        refined_ = true;
        if (watch_.refine) watch_.refine(*this);
    }
    if (!decided_) {
        co_await Decide(context);
        // Returns without sending anything, so the decision and its writes can be stored before
        // the first of them goes out.
        co_return writes_.empty();
    }
    if (writes_.empty()) co_return true;
    const Write write = writes_.front();
    co_await Make(write, context);
    // Reached after a successful write, since a failed one throws out of Make.
    writes_.erase(writes_.begin());
    if (write == Write::Ghost) run_.ghostJson.clear(); // uploaded: no need to keep it
    co_return writes_.empty();
}

} // namespace game
