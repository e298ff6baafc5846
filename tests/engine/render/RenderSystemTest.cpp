/*
 * Runs whole frames and inspects the draw list that RenderSystem builds from cameras, renderers
 * and registered draw sources. The fixture adds the system and helpers to place cameras and
 * sprites; a test sets up a scene, calls Frames, then reads the list in sorted order or as
 * submitted. Sources are registered by raw pointer and live on the test's stack, so they are
 * removed before the test ends. Frames must run before the list is read, as it is built during a
 * frame.
 */
#include "RenderFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawSource.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace engine;

namespace {

// The engine owns the system; the pointer kept here is for reading the list and changing settings.
class RenderSystemTest : public RenderFixture {
protected:
    RenderSystemTest() {
        system = engine->AddSystem(std::make_unique<RenderSystem>());
        WriteRowSheet("Sprites/box", "box", 2);
        // The sheet must be written before this load, which reads it from the assets folder.
        box = RenderAssets::LoadSprite("Sprites/box", "box_0");
    }

    // The default mask of -1 has every bit set, so such a camera sees all layers. Sitting at z =
    // -10, it gives a sprite at z = 0 a depth of 10.
    Camera* AddCamera(const char* name, float depth, int mask = -1) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition({0, 0, -10});
        auto* c = o->AddComponent<Camera>();
        c->SetDepth(depth);
        c->SetCullingMask(mask);
        return c;
    }

    // `layer` is the sorting layer, which decides draw order. It is not the object's layer that
    // culling masks test; that one is set on the GameObject.
    SpriteRenderer* AddSprite(const char* name, int layer, int order, float z = 0.0f) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetPosition({0, 0, z});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(box);
        r->SetSortingLayer(layer);
        r->SetSortingOrder(order);
        r->SetColor(Color(static_cast<float>(order), 0, 0, 1)); // tells the draws apart below
        return r;
    }

    // Describes the sorted draws as "camera:order", for example "1:2" for a sprite of order 2 in
    // the second camera's pass. The number is the pass, not the order in which cameras were
    // created; the sprite's order is read back from its red channel.
    std::vector<std::string> DrawnOrder() {
        std::vector<std::string> out;
        for (const DrawCommand* c : system->drawList().Sorted()) {
            if (auto* s = std::get_if<SpriteDraw>(&c->data))
                out.push_back(std::to_string(c->key.camera) + ":" + std::to_string(static_cast<int>(s->color.r)));
            else if (std::holds_alternative<TextDraw>(c->data))
                out.push_back("text");
            else
                out.push_back("other");
        }
        return out;
    }

    RenderSystem* system = nullptr;
    std::shared_ptr<const Sprite> box;
};

class TextSource : public DrawSource {
public:
    void EmitDraws(DrawList& list) override {
        TextDraw t;
        t.text = "Score";
        list.AddOverlay(0, 0, t);
    }
};

} // namespace

TEST_F(RenderSystemTest, DrawsBySortingLayerThenOrderThenDepthThenSubmission) {
    AddCamera("cam", 0);
    AddSprite("front", 1, 5);
    AddSprite("back", 0, 9);
    AddSprite("mid", 1, 2);
    AddSprite("far", 1, 3, 5.0f);  // same layer and order as "near": the farther one first
    AddSprite("near", 1, 3, -1.0f);
    AddSprite("mid-late", 1, 2);  // same key as "mid": submission order
    Frames(1);
    // Colour red carries the sorting order; depth and submission break ties.
    std::vector<std::string> expected = {"0:9", "0:2", "0:2", "0:3", "0:3", "0:5"};
    EXPECT_EQ(DrawnOrder(), expected);
    const auto sorted = system->drawList().Sorted();
    // Two sprites read "0:3", so the text cannot tell them apart; their depths can: the far one is
    // 5 + 10 = 15 away, the near one -1 + 10 = 9.
    EXPECT_GT(sorted[3]->key.depth, sorted[4]->key.depth);
}

TEST_F(RenderSystemTest, OneWorldPassPerCameraByDepthWithCullingMasksAndUiOnTop) {
    TextSource text;
    system->AddSource(&text);
    AddCamera("home", 5, 1 << 3);  // sees layer 3 only
    AddCamera("main", -1);
    AddSprite("level", 0, 1);
    SpriteRenderer* room = AddSprite("room", 0, 2);
    // Both cameras see layer 3, so the room is drawn twice, as "0:2" and "1:2", while the level
    // appears in the main pass alone.
    room->gameObject()->SetLayer(3);
    Frames(1);
    const DrawList& list = system->drawList();
    ASSERT_EQ(list.cameras().size(), 2u);
    EXPECT_EQ(list.cameras()[0].cullingMask, -1); // the main camera (depth -1) draws first
    std::vector<std::string> expected = {"0:1", "0:2", "1:2", "text"};
    EXPECT_EQ(DrawnOrder(), expected);
    system->RemoveSource(&text);
}

TEST_F(RenderSystemTest, InactiveDisabledAndSpritelessRenderersDrawNothing) {
    AddCamera("cam", 0);
    AddSprite("off", 0, 1)->gameObject()->SetActive(false);
    AddSprite("disabled", 0, 2)->SetEnabled(false);
    AddSprite("empty", 0, 3)->SetSprite(nullptr);
    AddSprite("shown", 0, 4);
    Frames(1);
    EXPECT_EQ(DrawnOrder(), std::vector<std::string>{"0:4"});
    // The next frame starts from an empty list.
    Frames(1);
    // A list that kept the previous frame's draw would hold two.
    EXPECT_EQ(system->drawList().size(), 1u);
}

TEST_F(RenderSystemTest, NoCameraNoWorldDraws) {
    AddSprite("lonely", 0, 1);
    Frames(1);
    EXPECT_TRUE(system->drawList().empty());
}

TEST_F(RenderSystemTest, SpriteQuadFollowsTheTransformAndMirrorsNegativeScale) {
    AddCamera("cam", 0);
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({2, 1, 0});
    parent->transform().SetLocalScale({-2, 1, 1});
    parent->transform().SetRotation(30.0f);
    SpriteRenderer* r = AddSprite("child", 0, 0);
    // With false the child keeps its local transform, so it takes its place, turn and scale from
    // the parent: its local origin lands on (2, 1).
    r->gameObject()->SetParent(parent, false);
    r->SetFlipY(true);
    auto material = std::make_shared<Material>("m");
    r->SetSharedMaterial(material);
    Frames(1);
    ASSERT_EQ(system->drawList().size(), 1u);
    const auto& d = std::get<SpriteDraw>(system->drawList().commands()[0].data);
    EXPECT_EQ(d.texture, "Sprites/box");
    EXPECT_EQ(d.source, (PixelRect{0, 0, 16, 16}));
    EXPECT_EQ(d.position, Vec2(2, 1));
    EXPECT_FLOAT_EQ(d.size.x, 1.0f); // 16 px / 32 per unit * |-2|
    EXPECT_FLOAT_EQ(d.size.y, 0.5f);
    EXPECT_EQ(d.pivot, Vec2(0.5f, 0.25f));
    EXPECT_FLOAT_EQ(d.rotation, 30.0f);
    // SetFlipX was not called: the mirroring comes from the parent's scale of -2, while the size
    // stays positive.
    EXPECT_TRUE(d.flipX);
    EXPECT_TRUE(d.flipY);
    EXPECT_EQ(d.material, material);
}

TEST_F(RenderSystemTest, WorldSpaceSourcesReachEveryCameraThatSeesTheirLayer) {
    class WorldLabel : public DrawSource {
    public:
        void EmitDraws(DrawList& list) override {
            TextDraw t;
            t.space = DrawSpace::World;
            t.text = "Ghost";
            // The first argument is the object layer that masks are tested against; 1.0f is the
            // world z, which gives a depth of 1 + 10 = 11 for cameras at z = -10.
            list.AddWorldForEachCamera(2, 0, 10, 1.0f, t);
        }
    } label;
    system->AddSource(&label);
    AddCamera("a", 0, 1 << 2);
    AddCamera("b", 1, 1 << 0);
    AddCamera("c", 2, -1);
    Frames(1);
    std::vector<int> passes;
    for (const DrawCommand& c : system->drawList().commands()) {
        passes.push_back(c.key.camera);
        EXPECT_FLOAT_EQ(c.key.depth, 11.0f);
    }
    // Camera b sees layer 0 alone, so pass 1 gets no label, but c keeps its number 2.
    EXPECT_EQ(passes, (std::vector<int>{0, 2}));
    system->RemoveSource(&label);
}

// Built only when asked for, the list of a frame is the one every-frame
// building makes; the frames between hold no world draws, and the sources are
// told they were skipped.
TEST_F(RenderSystemTest, BuiltWhenAskedTheListIsTheEveryFrameOne) {
    // Counts how often it was asked to draw and how often it was told that a frame built no list.
    class CountingSource : public DrawSource {
    public:
        void EmitDraws(DrawList& list) override {
            ++emitted;
            TextDraw t;
            t.text = "hud";
            list.AddOverlay(0, 0, t);
        }
        void OnDrawsSkipped() override { ++skipped; }
        int emitted = 0, skipped = 0;
    } source;
    system->AddSource(&source);
    AddCamera("cam", 0);
    AddSprite("a", 0, 1);
    AddSprite("b", 0, 2);
    Frames(1);
    const std::vector<std::string> everyFrame = DrawnOrder();
    // The baseline for the comparisons below; if it were wrong, they would prove nothing.
    ASSERT_EQ(everyFrame, (std::vector<std::string>{"0:1", "0:2", "text"}));

    system->SetBuildEveryFrame(false);
    Frames(2);
    EXPECT_TRUE(system->drawList().commands().empty());
    EXPECT_EQ(source.skipped, 2);
    system->RequestDrawList();
    Frames(1);
    EXPECT_EQ(DrawnOrder(), everyFrame);
    Frames(1); // the request held for one frame
    EXPECT_TRUE(system->drawList().commands().empty());
    // Emitted in the first frame and in the requested one; skipped in the two frames before the
    // request and the one after it.
    EXPECT_EQ(source.emitted, 2);
    EXPECT_EQ(source.skipped, 3);

    system->SetBuildEveryFrame(true);
    Frames(1);
    EXPECT_EQ(DrawnOrder(), everyFrame);
    system->RemoveSource(&source);
}
