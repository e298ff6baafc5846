/*
 * Runs the ghost recorder on a frog, frame by frame, and follows its record into the cloud. The
 * recorder samples the frog into a ReplayData while isSaving is set, and a save call hands that
 * record to the ReplayManagerCloud component, which stores it as the signed-in player's public
 * data and notes the progress in lastUpload. The tests move time on with Frames, so samples,
 * retries and waits can be counted. Store failures and delays are set through the fault plan
 * before the save they are meant for.
 */
#include "services/ServicesFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/RenderAssets.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/daily/DayManager.hpp"
#include "game/player/PlayerMovement.hpp"
#include "game/cosmetics/CosmeticNames.hpp"
#include "game/ghosts/PositionLoggerForDemo.hpp"
#include "game/ghosts/ReplayManagerCloud.hpp"
#include "services/Services.hpp"
#include "services/core/FaultPlan.hpp"

#include <map>
#include <string>

using game::PositionLoggerForDemo;
using game::ReplayData;
using services::FaultKind;

namespace {

// The frog with its two renderers and the recorder, a controller that only
// holds state (switched off), and the process's replay manager.
class PositionLoggerForDemoTest : public servicestest::ServicesFixture {
protected:
    PositionLoggerForDemoTest() {
        platform.Install<services::ServiceSuite>(&Suite());
        StartSignedIn();
        manager = engine::GameObject::Create("ReplayManagerCloud")->AddComponent<game::ReplayManagerCloud>();
        frog = engine::GameObject::Create("Player");
        controller = frog->AddComponent<game::PlayerMovement>();
        // Switched off so that it does not move the frog; the tests use its isPlayerDead flag.
        controller->SetEnabled(false);
        skin = engine::GameObject::Create("Skin", frog)->AddComponent<engine::SpriteRenderer>();
        costume = engine::GameObject::Create("Costume", frog)->AddComponent<engine::SpriteRenderer>();
        skin->SetSprite(game::CosmeticNames::FindSprite("frog_green_0"));
        recorder = frog->AddComponent<PositionLoggerForDemo>();
        recorder->player = controller;
        recorder->spriteRenderer = skin;
        recorder->costumeRenderer = costume;
        log.Clear();
    }
    ~PositionLoggerForDemoTest() override {
        // A derived destructor runs before the base class's, so the components are gone while the
        // base fixture they rely on is still whole.
        engine.reset();
    }

    // Asks for the data of whoever is signed in at the moment of the call, which after a change of
    // player is the new one.
    std::optional<std::string> StoredPublic(const std::string& key) {
        const std::string id = Suite().Authentication().PlayerId();
        std::map<std::string, std::string> data = Await(Suite().CloudSave().LoadPublic(id, {key}));
        auto it = data.find(key);
        if (it == data.end()) return std::nullopt;
        return it->second;
    }
    services::FaultPlan& Faults() { return Suite().Faults(); }
    // ok is an optional: unset while an upload runs, then true or false. The loop tests that it is
    // set, so a failed upload ends it too.
    void RunUntilUploadEnds(int maxFrames = 2000) {
        for (int f = 0; f < maxFrames && !(manager->lastUpload() && manager->lastUpload()->ok); ++f) Frames(1);
    }

    game::ReplayManagerCloud* manager = nullptr;
    engine::GameObject* frog = nullptr;
    game::PlayerMovement* controller = nullptr;
    engine::SpriteRenderer* skin = nullptr;
    engine::SpriteRenderer* costume = nullptr;
    PositionLoggerForDemo* recorder = nullptr;
};

TEST_F(PositionLoggerForDemoTest, SamplesOnTheSixteenthFrameAndEverySixteenFramesAfter) {
    Frames(40);
    EXPECT_EQ(recorder->replayData().Count(), 0u);
    EXPECT_EQ(recorder->frameCounter(), 0);
    // Recording is off until here: 40 frames have left the counter at 0, so the count to 16 starts
    // now.
    recorder->isSaving = true;
    Frames(15);
    EXPECT_EQ(recorder->replayData().Count(), 0u);
    frog->transform().SetPosition({2.5f, -1.0f, 0.0f});
    skin->SetFlipX(true);
    const double sampledAt = engine->time().time;
    Frames(1);
    ASSERT_EQ(recorder->replayData().Count(), 1u);
    // A reference to the live record: the samples taken further down show up in it.
    const ReplayData& r = recorder->replayData();
    EXPECT_FLOAT_EQ(r.timeStamps[0], static_cast<float>(sampledAt));
    EXPECT_EQ(r.positions[0].x, 2.5f);
    EXPECT_EQ(r.playerSpriteNames[0], "frog_green_0");
    EXPECT_TRUE(r.playerFlipStates[0]);
    EXPECT_EQ(r.costumeSpriteNames[0], ""); // a costume renderer showing nothing
    EXPECT_EQ(r.playerTrailNames[0], "None");
    // 47 more frames end on frame 63, past the samples on 16, 32 and 48; the next frame is 64, the
    // fourth.
    Frames(16 * 3 - 1);
    EXPECT_EQ(recorder->replayData().Count(), 3u);
    Frames(1);
    EXPECT_EQ(recorder->replayData().Count(), 4u);
    EXPECT_TRUE(recorder->replayData().ListsAgree());
    EXPECT_NEAR(r.timeStamps[3] - r.timeStamps[2], 16.0f / 60.0f, 1e-4f);
}

TEST_F(PositionLoggerForDemoTest, NothingIsRecordedWhileTheFrogIsDeadAndTheGhostWaitsWhereItDied) {
    recorder->isSaving = true;
    frog->transform().SetPosition({4.0f, 1.0f, 0.0f});
    Frames(16);
    ASSERT_EQ(recorder->replayData().Count(), 1u);
    controller->isPlayerDead = true;
    frog->transform().SetPosition({-100.0f, -100.0f, 0.0f}); // the death chamber
    Frames(600);
    EXPECT_EQ(recorder->replayData().Count(), 1u);
    controller->isPlayerDead = false; // revived where it last scored
    frog->transform().SetPosition({3.0f, 1.0f, 0.0f});
    const double revivedAt = engine->time().time;
    // The first sample after the revive adds two entries with one time: the last live place (x 4)
    // and the present one (x 3). A ghost moved between entries then stays at 4 through the 10 s of
    // death and steps to 3 at once; with one entry it would glide from 4 to 3 all that while.
    Frames(16);
    const ReplayData& r = recorder->replayData();
    ASSERT_EQ(r.Count(), 3u);
    // Held at the last live place until the revive, then on from the revive point.
    EXPECT_EQ(r.positions[1].x, 4.0f);
    EXPECT_EQ(r.positions[2].x, 3.0f);
    EXPECT_GT(r.timeStamps[1], static_cast<float>(revivedAt));
    EXPECT_EQ(r.timeStamps[1], r.timeStamps[2]);
    for (const auto& p : r.positions) EXPECT_GT(p.x, -50.0f);
}

TEST_F(PositionLoggerForDemoTest, TheRecordStopsGrowingAtItsCapAndKeepsTheStartOfTheRun) {
    recorder->frameInterval = 1;
    recorder->isSaving = true;
    frog->transform().SetPosition({1.0f, 0.0f, 0.0f});
    Frames(1);
    frog->transform().SetPosition({2.0f, 0.0f, 0.0f});
    // One frame has been sampled already, so 21 samples find no room. The first one keeps x 1,
    // which shows that nothing old is pushed out, and the message appears once, not 21 times.
    Frames(static_cast<int>(ReplayData::kMaxSamples) + 20);
    const ReplayData& r = recorder->replayData();
    EXPECT_EQ(r.Count(), ReplayData::kMaxSamples);
    EXPECT_EQ(r.positions[0].x, 1.0f);
    EXPECT_EQ(log.Count("The ghost record is full"), 1);
}

TEST_F(PositionLoggerForDemoTest, UploadsTheRecordAsPublicDataWithTheMapDate) {
    auto* day = engine::GameObject::Create("DayManager")->AddComponent<game::DayManager>();
    day->SetEnabled(false);
    day->dateWhenGameOpened = "01/29/2025";
    day->tomorrowsDateWhenGameOpened = "01/30/2025";
    recorder->isSaving = true;
    Frames(16 * 5);
    // Up to 3 attempts with 1000 ms between them. lastUpload is there as soon as the call returns,
    // with ok still unset.
    recorder->SavePlayerGhostDataIntoCloud(3, 1000);
    ASSERT_TRUE(manager->lastUpload());
    EXPECT_EQ(manager->lastUpload()->samples, 5u);
    EXPECT_FALSE(manager->lastUpload()->ok.has_value());
    RunUntilUploadEnds();
    EXPECT_TRUE(log.Contains("Player ghost data saved to cloud successfully on attempt 1."));
    auto stored = StoredPublic("lastPlaythrough");
    ASSERT_TRUE(stored);
    std::string why;
    auto back = ReplayData::ReadUntrusted(*stored, why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->Count(), 5u);
    EXPECT_EQ(back->mapDate, "01/29/2025");

    recorder->SavePlayerGhostDataIntoCloudForTomorrow(3, 1000);
    // This wait relies on the new call having replaced lastUpload; the finished result of the
    // first upload would end the loop at once.
    RunUntilUploadEnds();
    auto tomorrow = StoredPublic("tomorrowGhostData");
    ASSERT_TRUE(tomorrow);
    EXPECT_NE(tomorrow->find("\"mapDate\":\"01/30/2025\""), std::string::npos);
}

TEST_F(PositionLoggerForDemoTest, AnotherPlayerReadsTheUploadedRecord) {
    recorder->isSaving = true;
    frog->transform().SetPosition({1.5f, 2.0f, 0.0f});
    Frames(16 * 4);
    recorder->SavePlayerGhostDataIntoCloud(3, 1000);
    RunUntilUploadEnds();
    const std::string owner = Suite().Authentication().PlayerId();

    auto other = OtherDevice();
    StartSignedIn(*other);
    std::map<std::string, std::string> found = Await(other->CloudSave().LoadPublic(owner, {"lastPlaythrough"}));
    ASSERT_EQ(found.count("lastPlaythrough"), 1u);
    std::string why;
    auto record = ReplayData::ReadUntrusted(found["lastPlaythrough"], why);
    ASSERT_TRUE(record) << why;
    EXPECT_EQ(record->Count(), 4u);
    EXPECT_EQ(record->positions[3].y, 2.0f);
    EXPECT_EQ(record->playerSpriteNames[0], "frog_green_0");
}

TEST_F(PositionLoggerForDemoTest, StoreFailuresAreRetriedASecondApartAndTheLastGivesUp) {
    Faults().FailAlways("CloudSave.SavePublic", FaultKind::RateLimited);
    const double start = engine->time().unscaledTime;
    recorder->SavePlayerGhostDataIntoCloud(3, 1000);
    for (int f = 0; f < 600 && !(manager->lastUpload()->ok.has_value()); ++f) Frames(1);
    EXPECT_EQ(manager->lastUpload()->ok, false);
    EXPECT_EQ(log.Count("Attempt 1 to save ghost data failed: "), 1);
    EXPECT_EQ(log.Count("Attempt 3 to save ghost data failed: "), 1);
    EXPECT_EQ(log.Count("Failed to save ghost data after maximum retries."), 1);
    // Three attempts have two waits of 1 s between them; a wait after the third would bring the
    // total to 3 s.
    const double took = engine->time().unscaledTime - start;
    EXPECT_GE(took, 2.0);
    EXPECT_LT(took, 2.5); // no wait after the last attempt
    log.Clear();
    recorder->SavePlayerGhostDataIntoCloud(0, 1000);
    Frames(120);
    EXPECT_EQ(log.Count("ghost data"), 0);
    EXPECT_EQ(manager->lastUpload()->ok, false);
}

TEST_F(PositionLoggerForDemoTest, ARetriedUploadStopsWhenAnotherPlayerSignsInDuringTheWait) {
    Faults().FailNext("CloudSave.SavePublic", FaultKind::RateLimited);
    recorder->SavePlayerGhostDataIntoCloud(3, 1000);
    while (!log.Contains("Attempt 1 to save ghost data failed: ")) Frames(1);
    Suite().Authentication().SignOut(true); // the device moves on to another player
    Await(Suite().Authentication().SignInAnonymously());
    // 2 s, well past the 1 s wait, so a retry would have shown by now.
    Frames(120);
    EXPECT_EQ(StoredPublic("lastPlaythrough"), std::nullopt) << "the first player's ghost never reaches the second";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "another player is signed in"));
    EXPECT_FALSE(log.Contains("Attempt 2"));
    EXPECT_EQ(manager->lastUpload()->ok, false);
}

TEST_F(PositionLoggerForDemoTest, AnOlderUploadNeverReplacesANewerRecord) {
    recorder->isSaving = true;
    Frames(16 * 2);
    // The first upload fails once and would retry a second later...
    Faults().FailNext("CloudSave.SavePublic", FaultKind::Failure);
    // The record has 2 samples here and a retry would come about 60 frames later. The next save
    // follows after 5 + 48 = 53 frames, when frame 85 has been reached and the record holds 5, so
    // the older upload wakes to find a newer one.
    recorder->SavePlayerGhostDataIntoCloud(3, 1000);
    Frames(5);
    // ...while a revive and a new best upload the longer record, which succeeds at once.
    Frames(16 * 3);
    recorder->SavePlayerGhostDataIntoCloud(3, 1000);
    Frames(600);
    EXPECT_EQ(log.Count("Player ghost data saved to cloud successfully"), 1);
    EXPECT_TRUE(log.Contains("A newer ghost record is being saved"));
    std::string why;
    auto stored = ReplayData::ReadUntrusted(*StoredPublic("lastPlaythrough"), why);
    ASSERT_TRUE(stored) << why;
    // The recorder ran on for 600 frames after the save, so the stored 5 are the record as it
    // stood at the moment of the call.
    EXPECT_EQ(stored->Count(), 5u);
    EXPECT_EQ(manager->lastUpload()->samples, 5u);
    EXPECT_EQ(manager->lastUpload()->ok, true);

    // An older save still on its way when a newer record is uploaded lands first.
    Faults().SetLatency("CloudSave.SavePublic", std::chrono::milliseconds(1500));
    // This save takes 1.5 s, 90 frames, while the newer one starts after 32 frames with no delay.
    // If the newer one did not wait for it, the older record would land on top.
    recorder->SavePlayerGhostDataIntoCloud(3, 1000);
    Faults().SetLatency("CloudSave.SavePublic", std::chrono::milliseconds(0));
    Frames(16 * 2);
    recorder->SavePlayerGhostDataIntoCloud(3, 1000);
    // Noted at once, since the recorder goes on sampling during the 600 frames below.
    const size_t newer = recorder->replayData().Count();
    Frames(600);
    stored = ReplayData::ReadUntrusted(*StoredPublic("lastPlaythrough"), why);
    ASSERT_TRUE(stored) << why;
    EXPECT_EQ(stored->Count(), newer);
}

} // namespace
