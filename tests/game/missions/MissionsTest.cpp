// The three mission slots against the embedded backend: the progress rules,
// collects that pay once and survive a reload, discards that block a slot for
// a day on the device clock, and saved state that cannot stop the missions.

#include "../profile/ProfileFixture.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/util/DeviceClock.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/profile/BookingQueue.hpp"
#include "game/missions/MissionManager.hpp"
#include "game/missions/MissionProgress.hpp"
#include "game/missions/MissionUI.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using engine::PlayerPrefs;
using namespace std::chrono;

// The name is more than a label: MissionProgress picks its rule by it, so a mission made here
// needs a name that the rules know. The second member is left empty.
std::shared_ptr<const game::MissionData> M(const std::string& name, int target, int reward) {
    return std::make_shared<const game::MissionData>(game::MissionData{name, "", target, reward});
}

// A fixed UTC time, so that discards written as hours before or after it give exact remainders.
engine::DeviceClock::TimePoint Noon() { return sys_days{year{2030} / 3 / 4} + hours{12}; }

class MissionsTest : public profiletest::ProfileFixture {
protected:
    // The clock callback reads the member now, which has to be set first. The scene callback runs
    // on every load and replaces the missions and ui pointers, so pointers taken before a reload
    // must not be used after it. It also reads library at that moment, which lets a test swap the
    // library before the next Launch.
    MissionsTest() {
        now = Noon();
        platform.SetDeviceClock([this] { return now; });
        library = std::make_shared<game::MissionLibrary>();
        library->missions = {M("Jump 1000 Times", 1000, 40), M("Reach a Highscore of 50", 1, 25),
                             M("Win 3 Times", 3, 90), M("Get 10 Day Streak", 10, 70)};
        engine->RegisterScene("Missions", [this](engine::Scene&) {
            BuildScene();
            BuildProfileScene();
            auto* object = engine::GameObject::Create("Missions");
            ui = object->AddComponent<game::MissionUI>();
            missions = object->AddComponent<game::MissionManager>();
            missions->missionLibrary = library;
            missions->inventoryManager = hub;
            missions->missionUI = ui;
            ui->missionManager = missions;
            ui->missionPanel = engine::GameObject::Create("Panel");
            ui->missionPrefab = Row("Row", true);
            ui->discardedMissionPrefab = Row("Discarded", false);
        });
    }

    // The child names and their nesting are a contract: the helpers below find titles, buttons and
    // timers by these paths. An active row has a title, a progress slider and two buttons, while a
    // discarded row has only a timer.
    static engine::TemplateRef Row(const std::string& name, bool active) {
        return std::make_shared<engine::Template>(name, [name, active](engine::GameObject* parent) {
            auto* root = engine::GameObject::Create(name, parent);
            auto* background = engine::GameObject::Create("Background", root);
            if (active) {
                engine::GameObject::Create("Text_Title", background)->AddComponent<engine::Text>();
                auto* slider = engine::GameObject::Create("Slider_Progress", background);
                slider->AddComponent<engine::Slider>();
                engine::GameObject::Create("Text_Progress", slider)->AddComponent<engine::Text>();
                engine::GameObject::Create("CompleteButton", background)->AddComponent<engine::Button>();
                engine::GameObject::Create("DiscardButton", background)->AddComponent<engine::Button>();
            } else {
                engine::GameObject::Create("Text_Timer", background)->AddComponent<engine::Text>();
            }
            return root;
        });
    }

    // Serves for the first start and for later reloads. It waits for the profile and for the
    // missions to log their save, and prints the log if that does not happen. A failed ASSERT
    // leaves only this helper, not the calling test.
    void Launch() {
        engine->LoadScene("Missions");
        Frames(1);
        ASSERT_TRUE(RunUntil([this] { return hub && hub->IsInitialized() && log.Contains("Completed missions saved."); }))
            << ::testing::PrintToString(log.Messages());
        Frames(3);
    }
    std::vector<std::string> Active() const {
        std::vector<std::string> names;
        for (game::Mission m : missions->activeMissions) names.push_back(m->missionName);
        return names;
    }
    std::vector<std::string> Discarded() const {
        std::vector<std::string> names;
        for (game::Mission m : missions->discardedMissions) names.push_back(m->missionName);
        return names;
    }
    // DiscardMission takes a slot index, which shifts as slots change, so the index is looked up
    // right before use. The -1 also tells the waiting tests that a mission has left its slot.
    int IndexOf(const std::string& name) const {
        for (size_t i = 0; i < missions->activeMissions.size(); ++i)
            if (missions->activeMissions[i]->missionName == name) return static_cast<int>(i);
        return -1;
    }
    /// The panel row of an active mission.
    engine::GameObject* RowOf(const std::string& name) const {
        for (const auto& row : ui->missionPanel->children()) {
            auto* title = row->FindChild("Background/Text_Title");
            // Rows without a title are passed over, as rows of the discarded kind have none.
            if (title && title->GetComponent<engine::Text>()->text == name) return row.get();
        }
        return nullptr;
    }
    // The mission must have a row, since the result of RowOf is used without a null check. Where
    // the row may already be gone, call RowOf directly.
    engine::Button* CollectButton(const std::string& name) const {
        return RowOf(name)->FindChild("Background/CompleteButton")->GetComponent<engine::Button>();
    }
    // The texts come in the map's own order, so comparing them with a fixed list is reliable only
    // while a single mission is discarded.
    std::vector<std::string> Timers() const {
        std::vector<std::string> texts;
        for (const auto& [mission, row] : ui->discardedMissionUIMap)
            texts.push_back(row->FindChild("Background/Text_Timer")->GetComponent<engine::Text>()->text);
        return texts;
    }
    // Gives the exact text in which mission names are saved, for example {"missionNames":["Win 3
    // Times"]}. Tests use it both to plant saved state and to compare it as a string, so the order
    // of names matters.
    static std::string List(std::vector<std::string> names) {
        nlohmann::json doc{{"missionNames", names}};
        return doc.dump();
    }

    engine::DeviceClock::TimePoint now;
    // Takes effect only at the next scene load.
    std::shared_ptr<game::MissionLibrary> library;
    game::MissionManager* missions = nullptr;
    game::MissionUI* ui = nullptr;
};

TEST_F(MissionsTest, TheProgressRulesReadTheProfileWithTheirCaps) {
    // An empty value stands for a name that has no rule, which is different from a progress of 0.
    struct Case {
        const char* name;
        std::function<void(game::PlayerStatistics&)> set;
        std::optional<int> value;
    };
    // Rules differ in their caps: 1500 jumps stay 1500 for the 1000 goal, but 25000 are cut to
    // 10000 for the larger one. Distance drops its fraction, 12.9 to 12. Highscore missions jump
    // from 0 to 1 at the threshold itself. Costumes and trails leave one owned item out, so 3
    // trails count as 2, while frogs count in full.
    const std::vector<Case> cases = {
        {"Fail 100 Times", [](auto& p) { p.deaths = 7; }, 7},
        {"Jump 1000 Times", [](auto& p) { p.jumps = 1500; }, 1500},
        {"Jump 10000 Times", [](auto& p) { p.jumps = 25000; }, 10000},
        {"Collect 500 Coins", [](auto& p) { p.coins = 501; }, 500},
        {"Collect 500 Coins", [](auto& p) { p.coins = 120; }, 120},
        {"Travel 1000 Meters", [](auto& p) { p.distance = 12.9f; }, 12},
        {"Reach a Highscore of 50", [](auto& p) { p.alltimeHighScore = 49; }, 0},
        {"Reach a Highscore of 50", [](auto& p) { p.alltimeHighScore = 50; }, 1},
        {"Reach a Highscore of 100", [](auto& p) { p.alltimeHighScore = 99; }, 0},
        {"Reach a Highscore of 100", [](auto& p) { p.alltimeHighScore = 140; }, 1},
        {"Own 10 Frogs", [](auto& p) { p.ownedSkins = 1; }, 1},
        {"Own 10 Costumes", [](auto& p) { p.ownedCostumes = 1; }, 0},
        {"Own 10 Trails", [](auto& p) { p.ownedTrails = 3; }, 2},
        {"Get 10 Day Streak", [](auto& p) { p.longestStreak = 4; }, 4},
        {"Win 3 Times", [](auto& p) { p.daysInTop3 = 2; }, 2},
        {"Sing 5 Songs", [](auto&) {}, std::nullopt},
    };
    for (const Case& c : cases) {
        game::PlayerStatistics p;
        // Each case starts with one item of every kind, so an owned count changes only where the
        // case sets it.
        p.ownedSkins = p.ownedCostumes = p.ownedTrails = 1;
        c.set(p);
        EXPECT_EQ(game::MissionProgress(c.name, p), c.value) << c.name;
    }
}

TEST_F(MissionsTest, TheProfilesStatisticsCarryItsCoinsAndOwnedItems) {
    LoadProfileScene();
    game::InventoryManager& p = *hub;
    // The statistics are read from the wallet and the ownership lists, so the values are put there
    // and not into the statistics themselves.
    p.GetWallet().AddCoins(120);
    p.GetCosmeticsOwnership().SetOwned(game::CosmeticKind::Skin, {1, 4});
    p.GetCosmeticsOwnership().SetOwned(game::CosmeticKind::Costume, {1});
    p.GetCosmeticsOwnership().SetOwned(game::CosmeticKind::Trail, {1, 2, 3});
    const game::PlayerStatistics s = p.GetProfileStatistics().Statistics();
    EXPECT_EQ(s.coins, 120);
    EXPECT_EQ(s.ownedSkins, 2);
    EXPECT_EQ(s.ownedCostumes, 1);
    EXPECT_EQ(s.ownedTrails, 3);
    EXPECT_EQ(game::MissionProgress("Own 10 Trails", s), 2);
}

TEST_F(MissionsTest, AFirstStartFillsThreeSlotsAndSavesThem) {
    ReturningPlayer({});
    Launch();
    const std::vector<std::string> first = Active();
    ASSERT_EQ(first.size(), 3u);
    // A set drops duplicates, so a size of 3 proves that no mission was given to two slots.
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 3u);
    EXPECT_EQ(PlayerPrefs::GetString("ActiveMissions"), List(Active()));
    EXPECT_EQ(ui->missionPanel->childCount(), 3);

    // With two missions for three slots, the last slot stays empty and a message is logged, as a
    // mission is not assigned twice.
    auto two = std::make_shared<game::MissionLibrary>();
    two->missions = {library->missions[0], library->missions[1]};
    library = two;
    // Without this the names saved by the first launch would be restored and no fresh assignment
    // would take place.
    PlayerPrefs::DeleteKey("ActiveMissions");
    Launch();
    EXPECT_EQ(Active().size(), 2u);
    EXPECT_TRUE(log.Contains("No unique missions available to assign."));
}

TEST_F(MissionsTest, AMissionCompletedInOneSceneIsCollectableInTheNextAndPaysOnce) {
    PlayerPrefs::SetString("ActiveMissions", List({"Reach a Highscore of 50", "Win 3 Times", "Get 10 Day Streak"}));
    // A highscore of 60 completes the 50 mission from the start, while the other two stay short of
    // their goals. The 100 coins are the base for the sums below.
    ReturningPlayer({{"OverallHighScore", "60"}}, 100);
    Launch();
    ASSERT_TRUE(CollectButton("Reach a Highscore of 50")->interactable);
    EXPECT_FALSE(CollectButton("Win 3 Times")->interactable);

    // The death's reload comes before the collect.
    Launch();
    ASSERT_EQ(IndexOf("Reach a Highscore of 50"), 0) << "still active after the reload";
    // The slow save keeps the first booking under way while the second press arrives, which is
    // when a double payment could happen.
    Suite().Faults().SetLatency("Economy.SetBalance", milliseconds(300));
    engine::Button* collect = CollectButton("Reach a Highscore of 50");
    collect->Press();
    // No frame runs between the presses, so the button object still exists for the second one.
    // Paying twice would end at 150 and not 125.
    collect->Press();
    Frames(1);
    // The coins are booked at once: the row is gone, or its button is off while it goes.
    if (engine::GameObject* row = RowOf("Reach a Highscore of 50")) {
        EXPECT_FALSE(row->FindChild("Background/CompleteButton")->GetComponent<engine::Button>()->interactable);
    }
    ASSERT_TRUE(RunUntil([this] { return IndexOf("Reach a Highscore of 50") < 0; }, 600));
    Frames(30);
    EXPECT_EQ(Held("COIN"), 125);
    EXPECT_EQ(hub->GetWallet().Coins(), 125);
    // Four missions less the collected one leave exactly three, so "Jump 1000 Times" has to move
    // into the free slot.
    EXPECT_EQ(Active().size(), 3u) << "the slot is refilled";
    EXPECT_EQ(PlayerPrefs::GetString("CompletedMissions"), List({"Reach a Highscore of 50"}));

    Launch();
    EXPECT_EQ(IndexOf("Reach a Highscore of 50"), -1) << "a collected mission never comes back";
    EXPECT_EQ(Held("COIN"), 125);
}

TEST_F(MissionsTest, AFailedCoinSaveIsSentAgainAndPaysOnce) {
    PlayerPrefs::SetString("ActiveMissions", List({"Reach a Highscore of 50", "Win 3 Times", "Get 10 Day Streak"}));
    ReturningPlayer({{"OverallHighScore", "60"}}, 100);
    Launch();
    // Only the next balance save fails. The reward must then reach the backend through a repeated
    // booking, without a second press.
    Suite().Faults().FailNext("Economy.SetBalance", services::FaultKind::Failure);
    CollectButton("Reach a Highscore of 50")->Press();
    ASSERT_TRUE(RunUntil([this] { return IndexOf("Reach a Highscore of 50") < 0; }, 600));
    // The wallet shows 100 + 25 without waiting for a successful save, and the mission already
    // counts as completed.
    EXPECT_EQ(hub->GetWallet().Coins(), 125);
    EXPECT_EQ(PlayerPrefs::GetString("CompletedMissions"), List({"Reach a Highscore of 50"}));
    // The backend balance is compared only once the queue has run dry; before that the repeated
    // save may still be pending.
    ASSERT_TRUE(RunUntil([] { return game::BookingQueue::IsIdle(); }, 1200));
    EXPECT_EQ(Held("COIN"), 125) << "the booking was sent again after the failure, once";
}

TEST_F(MissionsTest, DiscardsBlockTheirSlotForADayOnTheDeviceClock) {
    // Two active missions and the one still blocked discard take up all three slots, so the
    // highscore mission has no slot although its own discard has expired.
    PlayerPrefs::SetString("ActiveMissions", List({"Jump 1000 Times", "Win 3 Times"}));
    PlayerPrefs::SetString("MissionDiscard_Get 10 Day Streak",
                           game::MissionManager::FormatDiscardTime(Noon() - hours{23}));
    PlayerPrefs::SetString("MissionDiscard_Reach a Highscore of 50",
                           game::MissionManager::FormatDiscardTime(Noon() - hours{25}));
    ReturningPlayer({});
    Launch();
    EXPECT_EQ(Discarded(), (std::vector<std::string>{"Get 10 Day Streak"}));
    EXPECT_EQ(Active(), (std::vector<std::string>{"Jump 1000 Times", "Win 3 Times"}))
        << "the 25-hour-old discard no longer blocks, but the one left is taken by the 23-hour one";
    Frames(2);
    // Discarded 23 hours ago, so one hour of the 24 is left.
    EXPECT_EQ(Timers(), (std::vector<std::string>{"01:00:00"}));
    // Slightly more than one second of frames, enough for the display to drop by one.
    Frames(61);
    EXPECT_EQ(Timers(), (std::vector<std::string>{"00:59:59"}));

    // The discard now: its row shows a whole day and it starts no assignment.
    missions->DiscardMission(IndexOf("Win 3 Times"));
    EXPECT_EQ(Active(), (std::vector<std::string>{"Jump 1000 Times"}));
    // The saved text must parse back to the device time of the discard, because the remaining
    // block is worked out from it at the next start.
    EXPECT_EQ(game::MissionManager::ParseDiscardTime(PlayerPrefs::GetString("MissionDiscard_Win 3 Times")), now);

    // An hour later the first discard's slot gets a mission other than itself.
    for (int i = 0; i < 3600 && !Discarded().empty() && Discarded().front() == "Get 10 Day Streak"; i += 60) Frames(3600);
    EXPECT_EQ(Discarded(), (std::vector<std::string>{"Win 3 Times"}));
    // Of the four missions one is active, one is discarded and the expired one may not follow
    // itself, which leaves only the highscore mission for the slot.
    EXPECT_EQ(Active(), (std::vector<std::string>{"Jump 1000 Times", "Reach a Highscore of 50"}));
}

TEST_F(MissionsTest, ADiscardOlderThanADayFreesItsSlotAtTheStart) {
    PlayerPrefs::SetString("ActiveMissions", List({"Jump 1000 Times", "Win 3 Times"}));
    PlayerPrefs::SetString("MissionDiscard_Get 10 Day Streak",
                           game::MissionManager::FormatDiscardTime(Noon() - hours{25}));
    ReturningPlayer({});
    Launch();
    EXPECT_TRUE(Discarded().empty());
    // Two library missions are left for the one free slot, so the count is checked and not a name.
    EXPECT_EQ(Active().size(), 3u);
    EXPECT_TRUE(ui->discardedMissionUIMap.empty());
}

TEST_F(MissionsTest, AClockSetBackNeverLeavesMoreThanADay) {
    // A discard time 5 hours ahead of the clock would leave 29 hours by plain subtraction; the
    // timer must stop at 24.
    PlayerPrefs::SetString("MissionDiscard_Win 3 Times", game::MissionManager::FormatDiscardTime(Noon() + hours{5}));
    ReturningPlayer({});
    Launch();
    Frames(2);
    EXPECT_EQ(Discarded(), (std::vector<std::string>{"Win 3 Times"}));
    EXPECT_EQ(Timers(), (std::vector<std::string>{"24:00:00"}));
}

TEST_F(MissionsTest, UnreadableSavedStateCountsAsAbsent) {
    // Three kinds of damage: text that is not JSON, valid JSON with a number where a list of names
    // belongs, and a date in another format. None may stop the start or keep a slot blocked.
    PlayerPrefs::SetString("ActiveMissions", "Jump 1000 Times,Win 3 Times");
    PlayerPrefs::SetString("CompletedMissions", "{\"missionNames\": 3}");
    PlayerPrefs::SetString("MissionDiscard_Win 3 Times", "31/01/2030 10:00");
    ReturningPlayer({});
    Launch();
    EXPECT_EQ(Active().size(), 3u);
    EXPECT_TRUE(Discarded().empty());
    // The unreadable text has been replaced by a proper list, so the next start can restore these
    // missions.
    EXPECT_EQ(PlayerPrefs::GetString("ActiveMissions"), List(Active()));
}

} // namespace
