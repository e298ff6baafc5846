#pragma once
// The account scene of AccountFixture plus the daily map's parts, rebuilt on
// every load: a level spawner with one short segment, the run's session, the
// seed manager with its countdown and seed labels, the day tracker with its
// logo date, and the leaderboard manager. The server clock is fixed at a
// chosen time (SetServerTime) and stands still unless a test moves it.

#include "../account/AccountFixture.hpp"

#include "engine/core/Template.hpp"
#include "engine/ui/Text.hpp"
#include "game/daily/DayManager.hpp"
#include "game/boards/LeaderboardManager.hpp"
#include "game/boards/RankRewards.hpp"
#include "game/boards/RankedLists.hpp"
#include "game/boards/RivalGhosts.hpp"
#include "game/daily/SeedManager.hpp"
#include "game/level/LevelSpawner.hpp"
#include "game/level/SegmentList.hpp"
#include "game/run/SessionHandler.hpp"
#include "server/functions/CloudFunctions.hpp"
#include "server/time/IsoTime.hpp"

#include <memory>
#include <string>

namespace dailytest {

class DailyMapFixture : public accounttest::AccountFixture {
protected:
    DailyMapFixture() {
        engine->RegisterScene("Main", [this](engine::Scene&) {
            ++builds;
            BuildScene();
            BuildDailyMap();
        });
    }

    void BuildDailyMap() {
        auto* frog = engine::GameObject::Create("Frog");
        auto list = std::make_shared<game::SegmentList>();
        list->segments.push_back(std::make_shared<engine::Template>("Piece", [](engine::GameObject* parent) {
            auto* root = engine::GameObject::Create("Piece", parent);
            engine::GameObject::Create("ENDPOINT", root)->transform().SetLocalPosition({4.0f, 0.0f, 0.0f});
            return root;
        }));
        spawner = engine::GameObject::Create("LevelSpawner")->AddComponent<game::LevelSpawner>();
        spawner->player = frog;
        spawner->difficultyList = {list, list, list};
        spawner->segmentList = list;
        session = engine::GameObject::Create("GameManager")->AddComponent<game::SessionHandler>();
        auto* labels = engine::GameObject::Create("Labels");
        countdown = engine::GameObject::Create("Countdown", labels)->AddComponent<engine::Text>();
        seedLabel = engine::GameObject::Create("Seed", labels)->AddComponent<engine::Text>();
        logoDate = engine::GameObject::Create("LogoDate", labels)->AddComponent<engine::Text>();
        seeds = engine::GameObject::Create("SeedManager")->AddComponent<game::SeedManager>();
        seeds->levelSpawner = spawner;
        seeds->sessionHandler = session;
        seeds->timeUntilMidnightText = countdown;
        seeds->seedDebugUiText = seedLabel;
        days = nullptr;
        if (withDayManager) {
            days = engine::GameObject::Create("DayManager")->AddComponent<game::DayManager>();
            days->logoDateText = logoDate;
            days->seedManager = seeds;
        }
        // Switched off while dressed, so its references are in place when it wakes.
        engine::GameObject* boardsObject = engine::GameObject::Create("LeaderboardManager");
        boardsObject->SetActive(false);
        auto* boards = boardsObject->AddComponent<game::LeaderboardManager>();
        boards->dayManager = days;
        DressBoards(*boards);
        DressLists(*boardsObject->AddComponent<game::RankedLists>());
        boardsObject->AddComponent<game::RivalGhosts>();
        DressRewards(*boardsObject->AddComponent<game::RankRewards>());
        boardsObject->SetActive(true);
    }
    /// More references for the leaderboard manager before it wakes.
    virtual void DressBoards(game::LeaderboardManager&) {}
    /// The ranked lists beside it, as the scene has them.
    virtual void DressLists(game::RankedLists&) {}
    /// The rank rewards beside it, as the scene has them.
    virtual void DressRewards(game::RankRewards&) {}

    /// Pins the server clock at an ISO 8601 UTC time.
    void SetServerTime(const std::string& iso) { Backend().Clock().SetFixed(*server::IsoTime::Parse(iso)); }
    /// "ReturnServerTime" answers this text from now on.
    void AnswerServerTime(const std::string& text) {
        Backend().Functions().Register("ReturnServerTime", [text](const server::FunctionContext&, const nlohmann::json&) {
            return nlohmann::json{{"serverDateTime", text}};
        });
    }
    void FailServerTime(int times) { Suite().Faults().FailNext("CloudCode.CallEndpoint", services::FaultKind::RequestFailed, times); }

    game::LeaderboardManager* Boards() const { return game::LeaderboardManager::Instance(); }
    game::RankedLists* Lists() const { return game::RankedLists::Instance(); }
    game::RivalGhosts* Ghosts() const { return game::RivalGhosts::Instance(); }
    double Now() const { return engine->time().unscaledTime; }

    /// Without a day tracker, the seed manager makes the only server-time calls.
    bool withDayManager = true;
    game::LevelSpawner* spawner = nullptr;
    game::SessionHandler* session = nullptr;
    game::SeedManager* seeds = nullptr;
    game::DayManager* days = nullptr;
    engine::Text* countdown = nullptr;
    engine::Text* seedLabel = nullptr;
    engine::Text* logoDate = nullptr;
};

} // namespace dailytest
