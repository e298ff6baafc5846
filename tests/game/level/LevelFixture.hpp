#pragma once
// A scene with a frog, a UIManager and a LevelSpawner, and segment templates
// written as lambdas: a root with an "ENDPOINT" child at a chosen offset.

#include "support/EngineFixture.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/util/RandomGenerator.hpp"
#include "game/level/LevelSpawner.hpp"
#include "game/level/SegmentData.hpp"
#include "game/level/SegmentList.hpp"
#include "game/ui/UIManager.hpp"
#include "game/ui/PopupUi.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class LevelFixture : public EngineFixture {
protected:
    using Extra = std::function<void(engine::GameObject& root)>;

    LevelFixture() {
        engine->RegisterScene("Main", [this](engine::Scene&) { BuildScene(); });
        engine->LoadScene("Main");
    }

    // The scene rebuilt on every load: the spawner sees fresh copies of the lists.
    void BuildScene() {
        frog = engine::GameObject::Create("Frog");
        frog->SetTag("Player");
        ui = uitest::AddUIManagerWithPopup();
        spawner = engine::GameObject::Create("LevelSpawner")->AddComponent<game::LevelSpawner>();
        spawner->player = frog;
        spawner->difficultyList = lists;
    }

    /// A segment `length` long (its ENDPOINT at (length, rise)).
    static engine::TemplateRef Segment(const std::string& name, float length = 4.0f, float rise = 0.0f,
                                       Extra extra = {}) {
        return std::make_shared<engine::Template>(name, [=](engine::GameObject* parent) {
            auto* root = engine::GameObject::Create(name, parent);
            auto* end = engine::GameObject::Create("ENDPOINT", root);
            end->transform().SetLocalPosition({length, rise, 0.0f});
            if (extra) extra(*root);
            return root;
        });
    }

    /// A segment whose next segment is drawn from `followUps`.
    static engine::TemplateRef Leading(const std::string& name, std::vector<engine::TemplateRef> followUps,
                                       float length = 4.0f) {
        return Segment(name, length, 0.0f, [followUps](engine::GameObject& root) {
            root.AddComponent<game::SegmentData>()->collection = followUps;
        });
    }

    static std::shared_ptr<const game::SegmentList> List(std::vector<engine::TemplateRef> segments) {
        auto list = std::make_shared<game::SegmentList>();
        list->segments = std::move(segments);
        return list;
    }

    /// Three lists of named pieces: "s0".., "e0".., "l0"..
    void UseNamedLists(int perList = 3) {
        std::vector<engine::TemplateRef> s, e, l;
        for (int i = 0; i < perList; ++i) {
            s.push_back(Segment("s" + std::to_string(i)));
            e.push_back(Segment("e" + std::to_string(i)));
            l.push_back(Segment("l" + std::to_string(i)));
        }
        SetLists({List(s), List(e), List(l)});
    }

    void SetLists(std::vector<std::shared_ptr<const game::SegmentList>> newLists) {
        lists = std::move(newLists);
        spawner->difficultyList = lists;
    }

    /// Names of the placed segments, oldest first, without "(Clone)".
    std::vector<std::string> ChainNames() const {
        std::vector<std::string> out;
        for (auto& s : spawner->ActiveSegments()) {
            std::string n = s ? s->name() : "<gone>";
            if (auto p = n.find("(Clone)"); p != std::string::npos) n.erase(p);
            out.push_back(n);
        }
        return out;
    }

    std::vector<engine::Vec3> ChainPositions() const {
        std::vector<engine::Vec3> out;
        for (auto& s : spawner->ActiveSegments()) out.push_back(s ? s->transform().position() : engine::Vec3{});
        return out;
    }

    /// The first draw of Range(0, n) after seeding with `seed`, by the documented generator.
    static int FirstDraw(int32_t seed, int n) {
        engine::RandomGenerator g(seed);
        return g.Range(0, n);
    }

    void StartRetries(int attempts = 3, float delay = 2.0f) {
        spawner->seedIsInitialized = true;
        spawner->StartRoutine(spawner->StartSpawningWithRetriesCoroutine(attempts, delay));
    }

    std::vector<std::shared_ptr<const game::SegmentList>> lists;
    engine::GameObject* frog = nullptr;
    game::UIManager* ui = nullptr;
    game::LevelSpawner* spawner = nullptr;
};
