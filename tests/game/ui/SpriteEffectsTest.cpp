// The hue ping-pong and the sprite-sheet flip-book.

#include "support/EngineFixture.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "game/ui/ShaderHueShiftController.hpp"
#include "game/ui/SpriteSheetAnimation.hpp"
#include "game/ui/UISpriteSheetAnimation.hpp"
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

// The twins share one rule; each shows its frames on its own kind of display.
struct WorldSheet {
    using Animation = game::SpriteSheetAnimation;
    using Display = engine::SpriteRenderer;
    static void Show(Display& d, std::shared_ptr<const Sprite> s) { d.SetSprite(std::move(s)); }
    static std::shared_ptr<const Sprite> Shown(const Display& d) { return d.sprite(); }
};
struct InterfaceSheet {
    using Animation = game::UISpriteSheetAnimation;
    using Display = engine::Image;
    static void Show(Display& d, std::shared_ptr<const Sprite> s) { d.sprite = std::move(s); }
    static std::shared_ptr<const Sprite> Shown(const Display& d) { return d.sprite; }
};

template <typename Kind>
class SpriteSheetTest : public EngineFixture {
protected:
    void Make(int frameCount, float fps = 10.0f) {
        GameObject* o = GameObject::Create("Fly");
        display = o->AddComponent<typename Kind::Display>();
        Kind::Show(*display, start);
        sheet = o->AddComponent<typename Kind::Animation>();
        sheet->animationFrames = MakeFrames(frameCount);
        sheet->framesPerSecond = fps;
    }
    std::shared_ptr<const Sprite> Shown() const { return Kind::Shown(*display); }

    std::shared_ptr<const Sprite> start = uitest::NamedSprite("start");
    typename Kind::Display* display = nullptr;
    typename Kind::Animation* sheet = nullptr;
};

using SheetKinds = ::testing::Types<WorldSheet, InterfaceSheet>;
TYPED_TEST_SUITE(SpriteSheetTest, SheetKinds);

TYPED_TEST(SpriteSheetTest, FirstChangeShowsFrameOneAndResetsTheTimer) {
    this->Make(3, 10.0f); // a change every 6 frames at 60 per second
    this->Frames(5);
    EXPECT_EQ(this->sheet->currentFrame(), 0);
    EXPECT_NEAR(this->sheet->timer(), 5.0f / 60.0f, 1e-5f);
    EXPECT_EQ(this->Shown(), this->start) << "frame 0 is not shown at the start";
    this->Frames(1);
    EXPECT_EQ(this->sheet->currentFrame(), 1);
    EXPECT_EQ(this->Shown(), this->sheet->animationFrames[1]);
    EXPECT_EQ(this->sheet->timer(), 0.0f);
    this->Frames(12);
    EXPECT_EQ(this->Shown(), this->sheet->animationFrames[0]) << "frame 0 again after a full cycle";
}

TYPED_TEST(SpriteSheetTest, TimeBeyondTheFrameLengthIsDropped) {
    this->Make(4, 10.0f);
    this->sheet->Step(0.25f); // two and a half frame lengths: still one change
    EXPECT_EQ(this->sheet->currentFrame(), 1);
    EXPECT_EQ(this->sheet->timer(), 0.0f);
    this->sheet->Step(0.09f);
    EXPECT_EQ(this->sheet->currentFrame(), 1);
    EXPECT_FLOAT_EQ(this->sheet->timer(), 0.09f);
}

TYPED_TEST(SpriteSheetTest, EmptyListNeverChangesTheSprite) {
    this->Make(0);
    this->Frames(60);
    EXPECT_EQ(this->Shown(), this->start);
    EXPECT_EQ(this->sheet->timer(), 0.0f);
}

TYPED_TEST(SpriteSheetTest, SingleFrameIsSetAgainAtEachTick) {
    this->Make(1, 10.0f);
    this->Frames(6);
    EXPECT_EQ(this->Shown(), this->sheet->animationFrames[0]);
    TypeParam::Show(*this->display, this->start);
    this->Frames(6);
    EXPECT_EQ(this->sheet->currentFrame(), 0);
    EXPECT_EQ(this->Shown(), this->sheet->animationFrames[0]);
}

} // namespace
