/*
 * Creates the settings component on a new object and checks the global frame rate and vsync count
 * it leaves behind.
 */
#include "support/EngineFixture.hpp"

#include "engine/core/Application.hpp"
#include "game/settings/GameSettingsHandler.hpp"

namespace {

class GameSettingsHandlerTest : public EngineFixture {};

TEST_F(GameSettingsHandlerTest, AsksForSixtyFramesWithVsyncOff) {
    // Both values start away from the expected ones, so the checks can't pass on leftovers.
    engine::Application::SetTargetFrameRate(30);
    engine::Application::SetVSyncCount(1);
    engine::GameObject::Create("GameSettings")->AddComponent<game::GameSettingsHandler>();
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(engine::Application::vSyncCount(), 0);
}

} // namespace
