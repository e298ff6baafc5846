#pragma once
// A run's bid for the best of its day: today's map (the keys "DailyHighScore"
// and "DailyHighScoreDate"), tomorrow's map after a warp ticket
// ("TomorrowHighScore", "TomorrowHighScoreDate"), or the promotion of a
// tomorrow's-map best whose day has come into today's pair.
//
// The booking first reads the stored best and decides, as the death screen's
// rules say: a new best of the day (saved, posted to the day's board, the
// run's ghost uploaded and the frog's looks saved as public data), a first run
// of the day that scored nothing (saved and posted), a change of server day
// during the run (nothing), or no new best (the looks only). The decision and
// the writes it calls for, each with its request id, are stored before the
// first write is sent, so after a restart the booking makes those writes and
// decides nothing again. Because bookings go one after the other, a decision is
// always made on the best the bookings before it left: a promotion and a
// death can never write a lower score over a higher one.

#include "game/profile/Booking.hpp"
#include "services/leaderboards/LeaderboardTypes.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class DayBestBooking : public Booking {
public:
    static constexpr const char* KindName = "dayBest";

    enum class Map { Today, Tomorrow, Promotion };

    /// What the run's death screen learns as the booking goes; not stored.
    struct Watch {
        /// The decision: "newBest", "firstZero", "noBest", "dayChanged" or "tomorrow".
        std::function<void(const std::string& branch)> decided;
        /// The stored best of the run's day has been read (0 for another day's).
        std::function<void(int best)> bestRead;
        /// The score is handed to the board (before its first attempt).
        std::function<void(int score)> posting;
        /// The board took the score: the player's entry.
        std::function<void(const std::string& board, const services::LeaderboardEntry& entry)> posted;
        /// The ghost's upload starts ("today" or "tomorrow", the key and its samples), and ends
        /// (ok, or not ok once its first attempts are used up; it goes on after that).
        std::function<void(const std::string& day, const std::string& key, std::size_t samples)> uploading;
        std::function<void(bool ok)> uploaded;
        /// The save of the looks starts.
        std::function<void()> savingLooks;
        /// Holds the booking back while false (the run's dates are on their way).
        std::function<bool()> ready;
        /// Called once ready, before the decision: the run's dates as fetched, to replace the estimates.
        std::function<void(DayBestBooking&)> refine;
    };

    struct Run {
        Map map = Map::Today;
        int score = 0;
        /// The run's start date ("MM/dd/yyyy"; on tomorrow's map the day of that map).
        std::string date;
        /// The run's end date and the date of the scene's map (today's map only).
        std::string endDate;
        std::string mapDate;
        /// The board the score goes to.
        std::string board;
        /// The ghost record (JSON) and its number of samples; empty: none to upload.
        std::string ghostJson;
        std::size_t ghostSamples = 0;
        /// The names of the frog's sprites.
        std::string skin;
        std::string costume;
    };

    explicit DayBestBooking(Run run);
    static std::unique_ptr<DayBestBooking> FromState(const nlohmann::json& state);

    const char* Kind() const override { return KindName; }
    std::string Describe() const override;
    std::vector<std::string> Touches() const override;
    nlohmann::json State() const override;
    engine::Task<bool> Step(const BookingContext& context) override;
    std::optional<RetryPolicy> FirstRound() const override;
    bool Ready() const override { return !watch_.ready || watch_.ready(); }

    void SetWatch(Watch watch) { watch_ = std::move(watch); }
    /// The dates as fetched, for Watch::refine.
    void SetDates(const std::string& date, const std::string& endDate);
    const Run& GetRun() const { return run_; }
    /// The decision; empty until made.
    const std::string& Branch() const { return branch_; }

private:
    enum class Write { Best, Post, Ghost, Looks };

    engine::Task<void> Decide(const BookingContext& context);
    engine::Task<void> Make(Write write, const BookingContext& context);
    const char* ScoreKey() const;
    const char* DateKey() const;
    const char* GhostKey() const;
    void Decided(std::string branch, std::vector<Write> writes);

    Run run_;
    bool decided_ = false;
    std::string branch_;
    std::vector<Write> writes_;
    /// One request id per write, chosen with the booking.
    std::string bestId_, postId_, ghostId_, skinId_, costumeId_;
    Watch watch_;
    bool refined_ = false;
    bool uploadAnnounced_ = false;
};

} // namespace game
