#pragma once
// The account scene of AccountFixture plus what the profile hub works with:
// the loading screen, a level spawner that spawns when the test says so, the
// device counters, and the hub with its labels and bars. A returning player
// is made by signing in and storing keys and balances before the scene loads.

#include "../account/AccountFixture.hpp"

#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/profile/BookingQueue.hpp"
#include "game/profile/DeathCounter.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/daily/StreakTracker.hpp"
#include "game/level/LevelSpawner.hpp"
#include "game/level/SegmentList.hpp"
#include "engine/core/Template.hpp"
#include "game/ui/LoadingScreenManager.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace profiletest {

class ProfileFixture : public accounttest::AccountFixture {
protected:
    ProfileFixture() {
        engine->RegisterScene("Profile", [this](engine::Scene&) {
            BuildScene();
            BuildProfileScene();
        });
    }

    void BuildProfileScene() {
        auto* loading = engine::GameObject::Create("LoadingScreen")->AddComponent<game::LoadingScreenManager>();
        loading->loadingScreen = engine::GameObject::Create("Overlay", loading->gameObject());
        loading->loadingScreen->SetActive(false);

        auto list = std::make_shared<game::SegmentList>();
        list->segments = {std::make_shared<engine::Template>("Piece", [](engine::GameObject* parent) {
            auto* root = engine::GameObject::Create("Piece", parent);
            engine::GameObject::Create("ENDPOINT", root)->transform().SetLocalPosition({4, 0, 0});
            return root;
        })};
        spawner = engine::GameObject::Create("LevelSpawner")->AddComponent<game::LevelSpawner>();
        spawner->player = engine::GameObject::Create("Frog");
        spawner->difficultyList = {list, list, list};
        spawner->segmentList = list;
        spawner->seed = 7;
        spawner->seedIsInitialized = true;
        spawner->initialPrefabs = 2;

        engine::GameObject* counters = engine::GameObject::Create("DeviceCounters");
        auto* deaths = counters->AddComponent<game::DeathCounter>();
        auto* streak = counters->AddComponent<game::StreakTracker>();

        // Created switched off, so its references are in place when it wakes, as a loaded scene's are.
        engine::GameObject* hubObject = engine::GameObject::Create("InventoryManager");
        hubObject->SetActive(false);
        hub = hubObject->AddComponent<game::InventoryManager>();
        hub->GetWallet().CoinsUIText = Label("Purse");
        hub->GetWallet().RubiesUIText = Label("Rubies");
        hub->GetLevelDisplay().PlayerLevelUIText = Label("Level");
        hub->GetDailyBest().DailyHighScoreUIText = Label("DailyBest");
        hub->GetStatisticsPanel().StatsWindowLeftTexts = Label("StatsLeft");
        hub->GetStatisticsPanel().StatsWindowRightTexts = Label("StatsRight");
        hub->GetLevelDisplay().LevelProgressBar = Bar("ExperienceBar", 0.0f, 100.0f);
        hub->GetProfileStatistics().StreakTrackerChecker = streak;
        hub->GetProfileStatistics().deathCounter = deaths;
        DressHub(*hub);
        hubObject->SetActive(true);
    }
    /// More references for the hub before it wakes.
    virtual void DressHub(game::InventoryManager&) {}

    static engine::Text* Label(const std::string& name) {
        auto* text = engine::GameObject::Create(name)->AddComponent<engine::Text>();
        text->text = "-";
        return text;
    }
    static engine::Slider* Bar(const std::string& name, float min, float max) {
        auto* bar = engine::GameObject::Create(name)->AddComponent<engine::Slider>();
        bar->minValue = min;
        bar->maxValue = max;
        bar->SetValueWithoutNotify(-1.0f);
        return bar;
    }

    /// Signs the device's player in and stores what a returning player has.
    void ReturningPlayer(std::map<std::string, std::string> keys, std::int64_t coins = 0, std::int64_t rubies = 0,
                         std::vector<std::string> items = {}) {
        StartSignedIn();
        if (!keys.empty()) Await(Suite().CloudSave().Save(keys));
        Await(Suite().Economy().SetBalance("COIN", coins));
        Await(Suite().Economy().SetBalance("RUBY", rubies));
        for (const std::string& item : items) Await(Suite().Economy().AddInventoryItem(item));
    }

    void LoadProfileScene() {
        engine->LoadScene("Profile");
        Frames(1);
    }
    /// Loads the scene and runs frames until the profile is loaded.
    void StartProfile(int maxFrames = 600) {
        LoadProfileScene();
        ASSERT_TRUE(RunUntil([this] { return hub && hub->IsInitialized(); }, maxFrames))
            << ::testing::PrintToString(log.Messages());
    }

    /// Runs frames until every booking has reached the backend.
    bool BookingsThrough(int maxFrames = 1200) {
        return RunUntil([] { return game::BookingQueue::IsIdle(); }, maxFrames);
    }

    /// What the backend holds now for the signed-in player.
    std::int64_t Held(const std::string& currency) {
        auto held = Suite().HeldBalances();
        if (!held) throw std::runtime_error("nobody is signed in");
        for (const auto& b : *held) {
            if (b.CurrencyId == currency) return b.Balance;
        }
        throw std::runtime_error("no balance of " + currency);
    }
    /// How many instances of `itemId` the backend holds for the signed-in player.
    int HeldInstances(const std::string& itemId) {
        int n = 0;
        services::InventoryQuery query;
        query.ItemsPerFetch = 100;
        for (;;) {
            services::InventoryPage page = Await(Suite().Economy().GetInventory(query));
            for (const auto& item : page.Items) n += item.InventoryItemId == itemId;
            if (!page.Next) return n;
            query.After = page.Next;
        }
    }
    /// A private key as stored now, read on the device's own session.
    std::optional<std::string> Stored(const std::string& key) {
        auto data = Await(Suite().CloudSave().Load({key}));
        auto it = data.find(key);
        if (it == data.end()) return std::nullopt;
        return it->second;
    }
    bool Overlay() const {
        auto* loading = game::LoadingScreenManager::Instance();
        return loading && loading->loadingScreen && loading->loadingScreen->activeSelf();
    }
    static std::string TextOf(const engine::Ref<engine::Text>& label) { return label ? label->text : "<none>"; }

    game::InventoryManager* hub = nullptr;
    game::LevelSpawner* spawner = nullptr;
};

} // namespace profiletest
