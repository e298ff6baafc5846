// The same scripted run, headless and in a window, ends in the same state:
// the window only reads what the engine computed.

#include "WindowFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"

using namespace engine;

namespace {

/// Follows the held mouse through the main camera and bursts its particles on each press.
class Follower : public Component {
public:
    // On the press frame the burst is requested before the move, so at that call the transform
    // still holds its earlier position. While the button is held, including that first frame, the
    // object then jumps to the mouse's world point.
    void Update() override {
        if (Input::GetMouseButtonDown(0))
            if (auto* p = gameObject()->GetComponent<ParticleSystem>()) p->Emit(12);
        if (Input::GetMouseButton(0)) {
            // The depth is measured from the camera, which BuildScene puts at z = -10, so a depth
            // of 10 lands on the plane z = 0. A main camera must exist by now.
            Vec3 p = Camera::main()->ScreenToWorldPoint({Input::mousePosition(), 10.0f});
            transform().SetPosition(p);
            if (auto* line = gameObject()->GetComponent<LineRenderer>())
                line->SetPositions({{0, 0, 0}, p});
        }
    }
};

// Plain copies with no pointers into the scene, so the headless result stays valid after its
// engine is destroyed.
struct RunState {
    Vec3 followerPosition;
    // Positions in the system's own order, so a different spawn or removal order counts as a
    // difference too.
    std::vector<Vec3> particles;
    std::vector<Vec3> trail;
    std::string state;
    float normalizedTime = 0;
    std::string sprite;
    std::vector<Vec2> drawnPositions; // every sprite quad of the last frame, in drawing order
    // Counts the commands of every kind, so it also notices an extra or lost draw that is not a
    // sprite.
    size_t commands = 0;
    bool operator==(const RunState&) const = default;
};

// The script and the sprite assets are made once in the constructor and serve both runs; the scene
// is rebuilt for each engine.
class HeadlessWindowParityTest : public WindowFixture {
protected:
    HeadlessWindowParityTest() {
        // Three 32-pixel cells with 2-pixel gaps start at x = 0, 34 and 68 and end at 100, the
        // width of the image written below.
        WriteAsset("Sprites/walker.sheet.json", R"({"pixelsPerUnit": 64, "sprites": [
            {"name": "walker_0", "rect": [0, 0, 32, 32]}, {"name": "walker_1", "rect": [34, 0, 32, 32]},
            {"name": "walker_2", "rect": [68, 0, 32, 32]}]})");
        WriteSolidPng("Sprites/walker", 100, 32, 200, 120, 40);
        // Input script: press, a drag along a path, release, all on even pixels.
        for (int f = 0; f <= 50; ++f) {
            InputEvent e;
            // Frames 5 to 55, in ascending order with one event each; the windowed loop depends on
            // that order.
            e.frame = 5 + f;
            e.device = InputEvent::Device::Mouse;
            e.action = f == 0 ? InputEvent::Action::Press : f == 50 ? InputEvent::Action::Release
                                                                   : InputEvent::Action::Move;
            // The drag runs from (300, 800) to the release at (700, 1000); the last move, f = 49,
            // is at (692, 996).
            e.position = {static_cast<float>(300 + 8 * f), static_cast<float>(800 + 4 * f)};
            script.push_back(e);
        }
    }

    // Call once per engine. It also points render at the new engine's system, as the earlier
    // pointer dies with the earlier engine.
    void BuildScene() {
        engine->AddSystem(std::make_unique<InputSystem>());
        render = engine->AddSystem(std::make_unique<RenderSystem>());
        ConstructionScope scope;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<Camera>();
        camera->SetMain(true);
        // Half the view height is 6 units, so 1920 logical pixels span 12 units, 160 pixels to a
        // unit. One 8-pixel step of the drag is 0.05 units.
        camera->SetOrthographicSize(6);

        GameObject* walker = GameObject::Create("Walker");
        auto* sprite = walker->AddComponent<SpriteRenderer>();
        auto* animator = walker->AddComponent<Animator>();
        AnimatorState walk;
        walk.name = "Walk";
        walk.frames = RenderAssets::LoadSpriteSheet("Sprites/walker")->sprites();
        walk.frameRate = 7;
        walk.loop = true;
        animator->AddState(walk);
        animator->SetDefaultState("Walk");
        sprite->SetSortingOrder(2);

        GameObject* pointer = GameObject::Create("Pointer");
        pointer->AddComponent<Follower>();
        auto* particles = pointer->AddComponent<ParticleSystem>();
        particles->playOnAwake = true;
        particles->rateOverTime = 20;
        particles->startLifetime = ParticleRange(0.5f, 1.2f);
        particles->startSpeed = ParticleRange(1, 3);
        particles->startSize = ParticleRange(0.1f, 0.3f);
        particles->gravityModifier = 0.5f;
        particles->simulationSpace = ParticleSpace::World;
        particles->shapeAngle = 40;
        // A fixed seed gives both runs the same random lifetimes, speeds and sizes; without it the
        // particle lists could not be compared.
        particles->randomSeed = 99;
        auto* trail = pointer->AddComponent<TrailRenderer>();
        trail->SetTime(0.4f);
        trail->SetStartWidth(0.2f);
        pointer->AddComponent<LineRenderer>();
    }

    // Reads the active scene and render, so it has to run before the engine that owns them is
    // reset.
    RunState Capture() {
        RunState s;
        GameObject* pointer = FindObjectByName("Pointer");
        s.followerPosition = pointer->transform().position();
        for (const Particle& p : pointer->GetComponent<ParticleSystem>()->particles()) s.particles.push_back(p.position);
        auto* trail = pointer->GetComponent<TrailRenderer>();
        for (int i = 0; i < trail->positionCount(); ++i) s.trail.push_back(trail->GetPosition(i));
        auto* animator = FindObjectByName("Walker")->GetComponent<Animator>();
        s.state = animator->currentState();
        s.normalizedTime = animator->normalizedTime();
        s.sprite = FindObjectByName("Walker")->GetComponent<SpriteRenderer>()->sprite()->name;
        s.commands = render->drawList().size();
        // Sorted() supplies the drawing order; get_if skips commands that hold something other
        // than a sprite.
        for (const DrawCommand* c : render->drawList().Sorted())
            if (auto* d = std::get_if<SpriteDraw>(&c->data)) s.drawnPositions.push_back(d->position);
        return s;
    }

    // Looks at root objects only and returns the first match, or null when no root has the name.
    static GameObject* FindObjectByName(const char* name) {
        for (const auto& root : Engine::Instance().ActiveScene().roots())
            if (root->name() == name) return root.get();
        return nullptr;
    }

    // Frames 0 to 67 run, so 12 more follow the release in frame 55.
    static constexpr int kFrames = 68; // ends while the trail of the drag still fades
    std::vector<InputEvent> script;
    // Owned by the engine; set by BuildScene.
    RenderSystem* render = nullptr;
};

} // namespace

TEST_F(HeadlessWindowParityTest, TheSameScriptedRunEndsInTheSameStateWithAndWithoutAWindow) {
    // Headless: the script feeds the input system directly.
    BuildScene();
    // Find() needs the input system that BuildScene has just added, so the script is handed over
    // after it and before frame 0.
    InputSystem::Find()->Play(InputScript(script));
    for (int f = 0; f < kFrames; ++f) engine->RunFrame();
    RunState headless = Capture();
    // Two empty lists would compare equal and prove nothing, so the run must have left particles
    // and a trail.
    ASSERT_GT(headless.particles.size(), 10u);
    ASSERT_GT(headless.trail.size(), 2u);

    // Windowed: a fresh engine; the same events arrive as SDL mouse events at
    // the window points of the script's positions, and every frame is drawn.
    engine.reset();
    RenderAssets::ClearCache();
    // The old engine was reset first because this assignment alone would construct the new one
    // while the old one still existed.
    engine = std::make_unique<Engine>();
    OpenWindow();
    BuildScene();
    size_t next = 0;
    for (int f = 0; f < kFrames; ++f) {
        // next carries over between frames and moves past an event once f reaches its frame;
        // frames 0 to 4 send nothing.
        for (; next < script.size() && script[next].frame == f; ++next) {
            const InputEvent& e = script[next];
            // Logical y grows upwards and window y downwards. In a window of half size, (300, 800)
            // becomes (150, 560).
            Vec2 w = window.mapping().LogicalToWindow(e.position);
            SDL_Event ev{};
            if (e.action == InputEvent::Action::Move) {
                ev.type = SDL_MOUSEMOTION;
                // The cast drops any fraction, which is why the script keeps to even pixels:
                // halved, they are still whole window points.
                ev.motion.x = static_cast<int>(w.x);
                ev.motion.y = static_cast<int>(w.y);
            } else {
                ev.type = e.action == InputEvent::Action::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                ev.button.button = SDL_BUTTON_LEFT;
                ev.button.x = static_cast<int>(w.x);
                ev.button.y = static_cast<int>(w.y);
            }
            // SDL copies the event into its queue, so the local variable may go out of scope.
            SDL_PushEvent(&ev);
        }
        // Pumped before RunFrame so that the event counts in the frame the script names, as in the
        // headless run.
        ASSERT_TRUE(window.PumpEvents());
        engine->RunFrame();
        // Presented after the frame, when the draw list holds what that frame produced.
        window.Present(render->drawList());
    }
    RunState windowed = Capture();

    // One check per field, so a failure names the part that differs and the others are still
    // compared.
    EXPECT_EQ(windowed.followerPosition, headless.followerPosition);
    EXPECT_EQ(windowed.particles, headless.particles);
    EXPECT_EQ(windowed.trail, headless.trail);
    EXPECT_EQ(windowed.state, headless.state);
    EXPECT_EQ(windowed.normalizedTime, headless.normalizedTime);
    EXPECT_EQ(windowed.sprite, headless.sprite);
    EXPECT_EQ(windowed.drawnPositions, headless.drawnPositions);
    EXPECT_EQ(windowed.commands, headless.commands);
    // The drag really moved the pointer: to the world point of its last move while held.
    Vec3 last = Camera::main()->ScreenToWorldPoint({script[script.size() - 2].position, 10.0f});
    // Worked out, (692, 996) is (152 / 160, 36 / 160) = (0.95, 0.225) from the screen centre. The
    // release point would give (1.0, 0.25), so this also shows that the release itself does not
    // move the pointer.
    EXPECT_NEAR(windowed.followerPosition.x, last.x, 1e-4f);
    EXPECT_NEAR(windowed.followerPosition.y, last.y, 1e-4f);
}
