// The list row as the game places it: every part the lists fill is where they
// look for it, with the kind of element they fill.

#include "engine/content/ContentFixture.hpp"

#include "engine/content/Assets.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <string>

namespace {

class LeaderboardTemplatesTest : public ContentFixture {};

TEST_F(LeaderboardTemplatesTest, TheRowHoldsEveryPartTheListsFill) {
    engine::TemplateRef row = engine::Assets::Load<engine::Template>("templates/leaderboards/LeaderboardsScoreEntry");
    ASSERT_NE(row, nullptr);
    engine::GameObject* root = engine::Instantiate(*row);
    for (const char* path : {"Data-container/User_position-number", "Data-container/User_username",
                             "Data-container/User_score", "Data-container/Reward-Container/RewardAmount_Text"}) {
        engine::GameObject* part = root->FindChild(path);
        EXPECT_TRUE(part && part->GetComponent<engine::Text>()) << path;
    }
    for (const char* path : {"Data-container", "Data-container/User_skin", "Data-container/User_costume",
                             "Data-container/Outline-Up", "Data-container/Outline-Down",
                             "Data-container/Reward-Container/RewardIcon"}) {
        engine::GameObject* part = root->FindChild(path);
        EXPECT_TRUE(part && part->GetComponent<engine::Image>()) << path;
    }
    engine::GameObject* badge = root->FindChild("Data-container/Reward-Container");
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->activeSelf()) << "hidden until a place of the first five shows it";
    // The name is rich text for the game's own small suffix.
    EXPECT_TRUE(root->FindChild("Data-container/User_username")->GetComponent<engine::Text>()->richText);
}

} // namespace
