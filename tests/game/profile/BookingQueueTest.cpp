// The device's queue of what the player has earned: bookings go in order and
// each acts once, they wait out a server that is away and outlive a restart
// in the data folder, a step sent again after it acted acts no more, another
// player's bookings wait for that player, a booking the service refuses for
// good is dropped, and reads of what a booking changes wait for it.

#include "services/ServicesFixture.hpp"
#include "support/TempFolder.hpp"

#include "game/profile/BookingQueue.hpp"
#include "game/profile/CurrencyBooking.hpp"
#include "game/profile/DayBestBooking.hpp"
#include "game/profile/GrantBooking.hpp"
#include "game/profile/ListEntryBooking.hpp"
#include "game/profile/NumberBooking.hpp"
#include "game/profile/SaveBooking.hpp"
#include "services/Services.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

namespace {

using game::Booking;
using game::BookingQueue;
using game::CurrencyBooking;
using game::NumberBooking;
using game::SaveBooking;
using namespace std::chrono_literals;

// Ties the suite to a signed-in player and gives the tests short ways to run frames and read what
// the service holds. The suite is installed on the platform before the sign-in, so the game
// started there finds this one. Stored and Coins ask the service itself and not the queue, so they
// show what arrived and not what is still pending.
class BookingQueueTest : public servicestest::ServicesFixture {
protected:
    BookingQueueTest() {
        platform.Install<services::ServiceSuite>(&Suite());
        StartSignedIn();
    }
    // The engine goes first, while the bookings path is still the one its queue used. KeepIn is
    // static, so a path set by one test would still stand for the next one in the same process if
    // it were not cleared here.
    ~BookingQueueTest() override {
        engine.reset();
        BookingQueue::KeepIn(std::nullopt);
    }

    /// The game quit and started again on the same device: a new engine, whose
    /// queue reads the file.
    void Restart() {
        StartEngineAgain();
        Frames(1);
    }
    BookingQueue& Queue() { return BookingQueue::Ensure(); }
    // The default of 1200 frames is twenty seconds at sixty frames a second. It returns false when
    // bookings are still open by then, so callers assert on it and do not read half-finished
    // values.
    bool Through(int frames = 1200) {
        return RunUntil([] { return BookingQueue::IsIdle(); }, frames);
    }
    // A key that was not saved gives nullopt, which differs from a key saved as an empty text.
    // Numbers come back as text, so the tests compare with "20" and not 20.
    std::optional<std::string> Stored(const std::string& key) {
        auto data = Await(Suite().CloudSave().Load({key}));
        auto it = data.find(key);
        return it == data.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // -1 means the service lists no COIN balance at all, which keeps that case apart from a player
    // who has 0 coins.
    std::int64_t Coins() {
        for (const auto& b : Await(Suite().Economy().GetBalances())) {
            if (b.CurrencyId == "COIN") return b.Balance;
        }
        return -1;
    }
    // A file that does not exist reads as an empty text. A check that a word is present therefore
    // fails on a missing file, while a check that it is absent passes.
    std::string FileText(const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A braced list would copy its elements and a unique_ptr cannot be copied, so the bookings are
    // moved in one by one. A null second booking is left out, so the list holds one or two.
    static std::vector<std::unique_ptr<Booking>> Of(std::unique_ptr<Booking> a, std::unique_ptr<Booking> b = nullptr) {
        std::vector<std::unique_ptr<Booking>> list;
        list.push_back(std::move(a));
        if (b) list.push_back(std::move(b));
        return list;
    }
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more after the loop, so one met by the last frame still counts. It can be called twice
    // with no frame between, so it must bear being asked again.
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) Frames(1);
        return done();
    }
};

// The first Add brings two bookings in one call and the second brings one, and all 3 are counted
// before a frame has run. The two additions to the same number must both arrive: 12 + 8 = 20,
// where a lost one would leave 12 or 8. The coins go from 100 to 135.
TEST_F(BookingQueueTest, BookingsGoInOrderEachOnce) {
    Await(Suite().Economy().SetBalance("COIN", 100));
    ASSERT_TRUE(Queue().Add(Of(NumberBooking::Add("totalCollectedScore", 12), std::make_unique<CurrencyBooking>("COIN", 35))));
    ASSERT_TRUE(Queue().Add(NumberBooking::Add("totalCollectedScore", 8)));
    EXPECT_EQ(Queue().Pending(), 3);
    ASSERT_TRUE(Through());
    EXPECT_EQ(Stored("totalCollectedScore"), "20");
    EXPECT_EQ(Coins(), 135);
}

// The look at the queue comes 120 frames in, well inside the 900 frames of outage, so the booking
// must still be there. The longer limit of 2400 frames covers the rest of the outage and the wait
// before the next try. A booking sent twice would leave 170 coins and not 135.
TEST_F(BookingQueueTest, ABookingWaitsOutAServerThatIsAwayAndIsSentOnce) {
    Await(Suite().Economy().SetBalance("COIN", 100));
    std::int64_t frame = engine->time().frameCount;
    Suite().Faults().DownDuring("*", frame, frame + 900); // fifteen seconds away
    ASSERT_TRUE(Queue().Add(std::make_unique<CurrencyBooking>("COIN", 35)));
    Frames(120);
    EXPECT_TRUE(Queue().WaitingForServer());
    EXPECT_EQ(Queue().Pending(), 1);
    ASSERT_TRUE(Through(2400));
    EXPECT_FALSE(Queue().WaitingForServer());
    EXPECT_EQ(Coins(), 135);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "+35 COIN is kept on this device and sent again"));
}

TEST_F(BookingQueueTest, BookingsOutliveARestartInTheDataFolder) {
    TempFolder folder("bookings");
    // Set before the first call of Queue(), so the queue works with this file from its start.
    BookingQueue::KeepIn(folder / "bookings.json");
    Await(Suite().Economy().SetBalance("COIN", 100));
    Suite().Faults().FailAlways("*", services::FaultKind::RequestFailed);
    ASSERT_TRUE(Queue().Add(Of(std::make_unique<CurrencyBooking>("COIN", 35), NumberBooking::Add("JumpsTaken", 4))));
    Frames(60);
    EXPECT_NE(FileText(folder / "bookings.json").find("\"currency\""), std::string::npos);

    Restart(); // the game was quit while the server was away
    Suite().Faults().Clear();
    // Called for its effect alone: Ensure gives the new engine its queue, which takes up the
    // bookings from the file. The faults are cleared before that, so the bookings read back can go
    // through.
    Queue();
    ASSERT_TRUE(Through());
    EXPECT_EQ(Coins(), 135);
    EXPECT_EQ(Stored("JumpsTaken"), "4");
    EXPECT_EQ(FileText(folder / "bookings.json").find("\"currency\""), std::string::npos) << "through: gone from the file";

    Restart();
    Queue();
    // A second of frames gives a booking wrongly left in the file time to act again, which would
    // show as 170 coins.
    Frames(60);
    EXPECT_EQ(Coins(), 135) << "sent once";
}

// A step that acted and is sent again (its answer lost, or the game killed
// before the queue wrote that it was through) acts no more: every kind.
struct Replay {
    // The name becomes the end of the test's name, so it has to be unique in the table and made of
    // letters and digits. The booking comes from a function because a unique_ptr cannot be copied
    // out of a constant table.
    const char* name;
    std::function<std::unique_ptr<Booking>()> make;
};

class EveryBookingKind : public BookingQueueTest, public ::testing::WithParamInterface<Replay> {};

// The steps are driven by hand without the queue, so the test sets the id and the player itself.
// One booking runs to its end, then a second one built from the state before the first step runs
// on the same account. For the addition of 12 to 50 the first run gives 62, and the second must
// leave 62 and not make it 74.
TEST_P(EveryBookingKind, AStepSentAgainAfterItActedActsNoMore) {
    Await(Suite().Economy().SetBalance("COIN", 100));
    Await(Suite().CloudSave().Save({{"totalCollectedScore", "50"}, {"Top3Days", "[]"}}));
    std::unique_ptr<Booking> booking = GetParam().make();
    booking->id = "b1";
    booking->player = Suite().Authentication().PlayerId();
    const game::BookingContext context(game::PlayerBinding::Current());
    // Taken after the id and the player are set and before any step. The copy made from it is
    // given neither by hand, so it has to be known as the same booking by what the JSON carries.
    const nlohmann::json before = booking->ToJson();
    // Step answers true once the booking is finished. A kind may need several steps, so both runs
    // loop until then.
    bool through = false;
    while (!through) through = Await(booking->Step(context));
    // The number, the coins, the list and the count of items are joined into one text, so each
    // kind is checked against all four and a change in the wrong place shows too. A key with no
    // value is written as "-".
    const std::string afterFirst = Stored("totalCollectedScore").value_or("-") + " " + std::to_string(Coins()) + " " +
                                   Stored("Top3Days").value_or("-") + " " +
                                   std::to_string(Await(Suite().Economy().GetInventory()).Items.size());
    // The state as stored before the first step: what a restart reads back.
    std::unique_ptr<Booking> again = Booking::FromJson(before);
    ASSERT_TRUE(again);
    through = false;
    while (!through) through = Await(again->Step(context));
    const std::string afterSecond = Stored("totalCollectedScore").value_or("-") + " " + std::to_string(Coins()) + " " +
                                    Stored("Top3Days").value_or("-") + " " +
                                    std::to_string(Await(Suite().Economy().GetInventory()).Items.size());
    EXPECT_EQ(afterSecond, afterFirst);
}

// The amounts are chosen so that a second effect would be seen: 35 coins twice would give 170 and
// not 135, and the spending of 50 twice would leave 0 and not 50.
const Replay kReplays[] = {
    {"AddToANumber", [] { return NumberBooking::Add("totalCollectedScore", 12); }},
    {"ChangeABalance", [] { return std::make_unique<CurrencyBooking>("COIN", 35); }},
    {"SpendFromABalance", [] { return std::make_unique<CurrencyBooking>("COIN", -50); }},
    {"GrantAnItem", [] { return std::make_unique<game::GrantBooking>("REPLACE_AD", std::string("REPLACE_AD"), ""); }},
    {"AddToAList", [] { return std::make_unique<game::ListEntryBooking>("Top3Days", "2027-03-10"); }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, EveryBookingKind, ::testing::ValuesIn(kReplays),
                         [](const auto& info) { return std::string(info.param.name); });

// The delay of 500 ms is about thirty frames, so after ten frames the booking has its old reading
// and its write is still under way. The purchase then takes the balance from 100 to 0. A write
// that trusted the old reading would leave 135, while reading again gives 0 + 35 = 35.
TEST_F(BookingQueueTest, ABalanceChangedBetweenTheReadAndTheWriteIsReadAgain) {
    Await(Suite().Economy().SetBalance("COIN", 100));
    // The booking reads 100; its write is slow, and a purchase of 100 coins lands first.
    Suite().Faults().SetLatency("Economy.SetBalance", 500ms);
    ASSERT_TRUE(Queue().Add(std::make_unique<CurrencyBooking>("COIN", 35)));
    Frames(10);
    Await(Suite().Economy().MakeVirtualPurchase("BUY_REPLACE_AD"));
    ASSERT_TRUE(Through());
    EXPECT_EQ(Coins(), 35) << "the change goes on the balance that is there, never on the old one";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The COIN balance changed while it was saved"));
}

// A promotion of tomorrow's-map best whose day has come and a death's bid for
// the day go one after the other, each on the best the other left.
struct DayOrder {
    // One flag settles both kinds, since the second booking is the opposite of the first. The
    // expected best is text because it is compared with the stored value as it stands.
    const char* name;
    int firstScore;
    bool firstIsPromotion;
    int secondScore;
    const char* best;
};

class DayBestsInOrder : public BookingQueueTest, public ::testing::WithParamInterface<DayOrder> {};

// The stored best of 5 belongs to the day before, so the first booking has to bring the new date
// as well as its score. The second then meets a best of its own day and may only raise it: after
// 90 a bid of 50 changes nothing, after 30 it makes 50.
TEST_P(DayBestsInOrder, NeverWriteALowerBestOverAHigherOne) {
    const DayOrder& c = GetParam();
    Await(Suite().CloudSave().Save({{"DailyHighScore", "5"}, {"DailyHighScoreDate", "03/09/2027"}}));
    auto bid = [](bool promotion, int score) {
        game::DayBestBooking::Run run;
        run.map = promotion ? game::DayBestBooking::Map::Promotion : game::DayBestBooking::Map::Today;
        run.score = score;
        // All three dates are the same day, so the promoted map's day has come and both bookings
        // bid for one best.
        run.date = run.endDate = run.mapDate = "03/10/2027";
        run.board = "wednesday_leaderboard_buckets";
        return std::make_unique<game::DayBestBooking>(std::move(run));
    };
    ASSERT_TRUE(Queue().Add(Of(bid(c.firstIsPromotion, c.firstScore), bid(!c.firstIsPromotion, c.secondScore))));
    ASSERT_TRUE(Through());
    EXPECT_EQ(Stored("DailyHighScore"), c.best);
    EXPECT_EQ(Stored("DailyHighScoreDate"), "03/10/2027");
}

// Both orders are tried with a lower and with a higher second score, so neither "the last one
// wins" nor "the first one wins" would pass all four rows.
const DayOrder kDayOrders[] = {
    {"ADeathThenALowerPromotion", 90, false, 50, "90"},
    {"ADeathThenAHigherPromotion", 30, false, 50, "50"},
    {"APromotionThenALowerDeath", 50, true, 30, "50"},
    {"APromotionThenAHigherDeath", 50, true, 90, "90"},
};

INSTANTIATE_TEST_SUITE_P(Orders, DayBestsInOrder, ::testing::ValuesIn(kDayOrders),
                         [](const auto& info) { return std::string(info.param.name); });

// The economy calls fail until the second player is signed in, so the first player's coins cannot
// slip through before the change. Once the faults are cleared, the later booking of 3 jumps must
// get past the waiting one, which shows that a booking of an absent player does not block the
// line. The further 120 frames give the coins time to reach the wrong account if they could.
TEST_F(BookingQueueTest, AnotherPlayersBookingsWaitForThatPlayer) {
    Await(Suite().Economy().SetBalance("COIN", 100));
    const std::string first = Suite().Authentication().PlayerId();
    Suite().Faults().FailAlways("Economy.*", services::FaultKind::RequestFailed);
    ASSERT_TRUE(Queue().Add(std::make_unique<CurrencyBooking>("COIN", 35)));
    Frames(30);
    Suite().Authentication().SignOut(true);
    Await(Suite().Authentication().SignInAnonymously());
    ASSERT_NE(Suite().Authentication().PlayerId(), first);
    Suite().Faults().Clear();
    ASSERT_TRUE(Queue().Add(NumberBooking::Add("JumpsTaken", 3)));
    ASSERT_TRUE(RunUntil([this] { return Stored("JumpsTaken") == "3"; }, 600));
    Frames(120);
    EXPECT_EQ(Queue().Pending(), 1) << "the first player's coins wait for that player";
    EXPECT_EQ(Coins(), 0) << "never paid to the player signed in now";
}

// The key with spaces and an exclamation mark is refused however often it is sent, so keeping it
// would hold up the queue for ever. It stands first on purpose: the 2 jumps behind it arrive only
// if it is let go.
TEST_F(BookingQueueTest, ABookingTheServiceRefusesForGoodIsDroppedAndTheRestGoOn) {
    ASSERT_TRUE(Queue().Add(Of(std::make_unique<SaveBooking>(std::map<std::string, std::string>{{"not a key!", "x"}}),
                               NumberBooking::Add("JumpsTaken", 2))));
    ASSERT_TRUE(Through());
    EXPECT_EQ(Stored("JumpsTaken"), "2");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "was refused by the server and is dropped"));
}

TEST_F(BookingQueueTest, AReadOfWhatABookingChangesWaitsForIt) {
    Suite().Faults().SetLatency("CloudSave.Save", 500ms);
    ASSERT_TRUE(Queue().Add(NumberBooking::Add("totalCollectedScore", 12)));
    {
        auto settling = BookingQueue::Settle({"save:totalCollectedScore"});
        auto other = BookingQueue::Settle({"save:JumpsTaken"});
        Frames(2);
        EXPECT_TRUE(other.IsCompleted() && other.Result() != nullptr) << "what no booking changes is read at once";
        EXPECT_FALSE(settling.IsCompleted());
        ASSERT_TRUE(Await(settling));
        EXPECT_EQ(Stored("totalCollectedScore"), "12");

        // While the reader holds its answer, a new booking of that key waits.
        ASSERT_TRUE(Queue().Add(NumberBooking::Add("totalCollectedScore", 1)));
        // Ninety frames are a second and a half, three times the delay of a save, so a booking
        // that did not wait would have made it 13 by now.
        Frames(90);
        EXPECT_EQ(Stored("totalCollectedScore"), "12");
    }
    ASSERT_TRUE(Through());
    EXPECT_EQ(Stored("totalCollectedScore"), "13");

    // While the booking waits for the server, the read is refused at once.
    Suite().Faults().FailAlways("CloudSave.*", services::FaultKind::RequestFailed);
    ASSERT_TRUE(Queue().Add(NumberBooking::Add("totalCollectedScore", 1)));
    ASSERT_TRUE(RunUntil([this] { return Queue().WaitingForServer(); }, 300));
    // A null answer means the read may not go ahead. It comes without waiting for the server, so a
    // caller has to check the result before it loads anything.
    EXPECT_EQ(Await(BookingQueue::Settle({"save:totalCollectedScore"})), nullptr);
}

TEST_F(BookingQueueTest, AFileThatCannotBeReadIsKeptBesideAndAnUnknownKindIsWrittenBack) {
    TempFolder folder("bookings");
    const auto file = folder / "bookings.json";
    {
        std::ofstream out(file);
        out << "{\"bookings\": [ not json";
    }
    BookingQueue::KeepIn(file);
    Queue();
    EXPECT_TRUE(std::filesystem::exists(folder / "bookings.json.unreadable"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The bookings file could not be read"));

    Restart();
    {
        std::ofstream out(file);
        out << R"({"version":1,"bookings":[{"id":"b1","player":"p1","kind":"fromANewerGame","state":{}}]})";
    }
    // The file is written after the restart and before this call, because the queue reads it when
    // it is made. The new booking then makes the queue write the file again, which is the moment
    // an entry of an unknown kind could be lost. That entry does not keep the queue from being
    // idle either, or Through would fail.
    Queue();
    ASSERT_TRUE(Queue().Add(NumberBooking::Add("JumpsTaken", 1)));
    ASSERT_TRUE(Through());
    EXPECT_NE(FileText(file).find("fromANewerGame"), std::string::npos) << "kept for a game that can read it";
}

// The test measures the frames between failures as the log tells them. The seven compared gaps add
// up to 2160 frames, thirty-six seconds, and the loop allows 3600.
TEST_F(BookingQueueTest, TheWaitsGrowToTenSecondsOnceTheFirstRoundIsOver) {
    Suite().Faults().FailAlways("CloudSave.Save", services::FaultKind::RequestFailed);
    ASSERT_TRUE(Queue().Add(std::make_unique<SaveBooking>(std::map<std::string, std::string>{{"k", "v"}},
                                                          SaveBooking::Access::Private, true)));
    std::vector<std::int64_t> failures;
    for (int i = 0; i < 60 * 60 && failures.size() < 9; ++i) {
        // The count before the frame marks where the new lines begin, so each line is looked at
        // once and stamped with the frame that wrote it. Two matching lines in one frame give two
        // entries with the same number.
        const std::size_t lines = log.Entries().size();
        Frames(1);
        for (std::size_t j = lines; j < log.Entries().size(); ++j) {
            const std::string& line = log.Entries()[j].message;
            if (line.find("Save attempt") != std::string::npos || line.find("kept on this device") != std::string::npos) {
                failures.push_back(engine->time().frameCount);
            }
        }
    }
    // The comparison below reads up to failures[8], so fewer than nine entries must end the test
    // here.
    ASSERT_GE(failures.size(), 9u);
    // The rules' three attempts a second apart, then 2, 4, 8, 10 and 10 s.
    const std::int64_t expected[] = {60, 60, 120, 240, 480, 600, 600};
    // The gaps start between the second and the third entry; the one between the first two is not
    // compared. Four frames of play allow for the frames an answer takes.
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(double(failures[i + 2] - failures[i + 1]), double(expected[i]), 4.0) << i;
    }
}

} // namespace
