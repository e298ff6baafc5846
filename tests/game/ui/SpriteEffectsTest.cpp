// The hue ping-pong and the sprite-sheet flip-book.

#include "support/EngineFixture.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/ui/ShaderHueShiftController.hpp"
#include "game/ui/SpriteSheetAnimation.hpp"
#include "game/ui/UiTestHelpers.hpp"

#include <memory>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Sprite;

namespace {

class HueShiftTest : public EngineFixture {
protected:
    HueShiftTest() {
        material = std::make_shared<engine::Material>("Water");
        hue = GameObject::Create("Water")->AddComponent<game::ShaderHueShiftController>();
        hue->targetMaterial = material;
    }
    std::shared_ptr<engine::Material> material;
    game::ShaderHueShiftController* hue = nullptr;
};

TEST_F(HueShiftTest, DefaultsClimbToOneInTenSecondsThenFallBack) {
    Frames(300); // 5 s
    EXPECT_NEAR(material->GetFloat("_HueShift"), 0.5f, 1e-3f);
    EXPECT_GT(hue->hueShiftSpeed, 0.0f);
    Frames(310); // past 10 s: pinned at the top, then turned round
    EXPECT_LT(hue->hueShiftSpeed, 0.0f);
    EXPECT_LT(material->GetFloat("_HueShift"), 1.0f);
    EXPECT_GT(material->GetFloat("_HueShift"), 0.9f);
    Frames(600);
    EXPECT_LT(material->GetFloat("_HueShift"), 0.1f);
    EXPECT_EQ(hue->HueShift(), material->GetFloat("_HueShift"));
}

TEST_F(HueShiftTest, ValueStaysWithinTheBoundsAndTheSpeedTurnsAtThem) {
    hue->minHueShift = 0.2f;
    hue->maxHueShift = 0.4f;
    hue->hueShiftSpeed = 0.5f;
    hue->Step(1.0f); // 0 + 0.5 -> clamped to 0.4
    EXPECT_EQ(hue->HueShift(), 0.4f);
    EXPECT_EQ(hue->hueShiftSpeed, -0.5f);
    hue->Step(1.0f); // 0.4 - 0.5 -> clamped to 0.2
    EXPECT_EQ(hue->HueShift(), 0.2f);
    EXPECT_EQ(hue->hueShiftSpeed, 0.5f);
}

TEST_F(HueShiftTest, EqualBoundsPinTheValueAndFlipTheSpeedEveryFrame) {
    hue->minHueShift = hue->maxHueShift = 0.3f;
    for (int frame = 0; frame < 4; ++frame) {
        float before = hue->hueShiftSpeed;
        Frames(1);
        EXPECT_EQ(material->GetFloat("_HueShift"), 0.3f);
        EXPECT_EQ(hue->hueShiftSpeed, -before);
    }
}

TEST_F(HueShiftTest, WithoutMaterialNothingMoves) {
    hue->targetMaterial.reset();
    Frames(30);
    EXPECT_EQ(hue->HueShift(), 0.0f);
    EXPECT_EQ(hue->hueShiftSpeed, 0.1f);
}

std::vector<std::shared_ptr<const Sprite>> MakeFrames(int count) {
    std::vector<std::shared_ptr<const Sprite>> out;
    for (int i = 0; i < count; ++i) out.push_back(uitest::NamedSprite("f" + std::to_string(i)));
    return out;
}

class SpriteSheetTest : public EngineFixture {
protected:
    void Make(int frameCount, float fps = 10.0f) {
        GameObject* o = GameObject::Create("Fly");
        renderer = o->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(start);
        sheet = o->AddComponent<game::SpriteSheetAnimation>();
        sheet->animationFrames = MakeFrames(frameCount);
        sheet->framesPerSecond = fps;
    }
    std::shared_ptr<const Sprite> start = uitest::NamedSprite("start");
    engine::SpriteRenderer* renderer = nullptr;
    game::SpriteSheetAnimation* sheet = nullptr;
};

TEST_F(SpriteSheetTest, FirstChangeShowsFrameOneAndResetsTheTimer) {
    Make(3, 10.0f); // a change every 6 frames at 60 per second
    Frames(5);
    EXPECT_EQ(sheet->CurrentFrame(), 0);
    EXPECT_NEAR(sheet->Timer(), 5.0f / 60.0f, 1e-5f);
    EXPECT_EQ(renderer->sprite(), start) << "frame 0 is not shown at the start";
    Frames(1);
    EXPECT_EQ(sheet->CurrentFrame(), 1);
    EXPECT_EQ(renderer->sprite(), sheet->animationFrames[1]);
    EXPECT_EQ(sheet->Timer(), 0.0f);
    Frames(12);
    EXPECT_EQ(renderer->sprite(), sheet->animationFrames[0]) << "frame 0 again after a full cycle";
}

TEST_F(SpriteSheetTest, TimeBeyondTheFrameLengthIsDropped) {
    Make(4, 10.0f);
    sheet->Step(0.25f); // two and a half frame lengths: still one change
    EXPECT_EQ(sheet->CurrentFrame(), 1);
    EXPECT_EQ(sheet->Timer(), 0.0f);
    sheet->Step(0.09f);
    EXPECT_EQ(sheet->CurrentFrame(), 1);
    EXPECT_FLOAT_EQ(sheet->Timer(), 0.09f);
}

TEST_F(SpriteSheetTest, EmptyListNeverChangesTheSprite) {
    Make(0);
    Frames(60);
    EXPECT_EQ(renderer->sprite(), start);
    EXPECT_EQ(sheet->Timer(), 0.0f);
}

TEST_F(SpriteSheetTest, SingleFrameIsSetAgainAtEachTick) {
    Make(1, 10.0f);
    Frames(6);
    EXPECT_EQ(renderer->sprite(), sheet->animationFrames[0]);
    renderer->SetSprite(start);
    Frames(6);
    EXPECT_EQ(sheet->CurrentFrame(), 0);
    EXPECT_EQ(renderer->sprite(), sheet->animationFrames[0]);
}

} // namespace
