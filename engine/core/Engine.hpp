#pragma once
// The engine: owns the scenes, the component registry, the scheduler, the
// routines and the plugged-in systems, and runs the frame loop.
//
// One frame, in order:
//   systems' OnFrameBegin (input)
//   Start of components created before this frame, in creation order
//   per physics step: FixedUpdate, systems' OnPhysicsStep (contacts are dispatched there), physics-step waits
//   Update; then routines waiting for the next frame, a time or a condition
//   systems' OnAfterUpdate (tweens); LateUpdate; systems' OnRender; end-of-frame waits
//   delayed destroys that are due; objects destroyed this frame are freed
//   a requested scene load; systems' OnFrameEnd
// Task continuations queued at any point run at the next of these steps.

#include "engine/core/ComponentType.hpp"
#include "engine/core/EngineSystem.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/PlatformContext.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Scheduler.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Component;
class GameObject;

struct EngineConfig {
    /// Every frame advances time by exactly this much, headless or windowed, so runs repeat.
    double frameTime = 1.0 / 60.0;
    /// Length of one physics step.
    double fixedTime = 1.0 / 60.0;
};

struct TimeState {
    int64_t frameCount = 0; // index of the current (or next) frame, from 0
    double time = 0.0;      // scaled time at the start of the current frame
    double unscaledTime = 0.0;
    double fixedTime = 0.0; // time of the current physics step
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.0f;
    float timeScale = 1.0f;
    bool inFixedStep = false;
};

using SceneBuilder = std::function<void(Scene&)>;

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine (one at a time).
    static Engine& Instance();
    static Engine* TryInstance();

    const EngineConfig& config() const { return config_; }
    const TimeState& time() const { return time_; }
    void SetTimeScale(float scale) { time_.timeScale = scale; }
    bool InFrame() const { return inFrame_; }

    Scheduler& GetScheduler() { return scheduler_; }
    RoutineRunner& Routines() { return routines_; }
    /// What the program installed for the game: services, device facilities.
    PlatformContext& Platform() { return platform_; }

    // Scenes.
    Scene& ActiveScene() { return *activeScene_; }
    Scene& PersistentScene() { return persistentScene_; }
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return sceneBuilders_.count(name) > 0; }
    /// Loads a registered scene at the end of the current frame (now, when
    /// called between frames). The old scene's objects are destroyed, except
    /// those kept for the process.
    void LoadScene(const std::string& name);
    void ReloadScene() { LoadScene(activeScene_->name()); }
    int SceneLoadCount() const { return sceneLoads_; }
    /// Called after every scene load, once the new scene's components are awake
    /// (and before any of them starts).
    using SceneLoadedListener = std::function<void(Scene&)>;
    void AddSceneLoadedListener(SceneLoadedListener listener) { sceneLoadedListeners_.push_back(std::move(listener)); }
    /// Keeps a root object (and its children) alive across scene loads.
    void DontDestroyOnLoad(GameObject* object);

    // Frames.
    void RunFrame();
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) RunFrame();
    }

    // Destruction. An object is freed at the end of the frame it is destroyed
    // in; between frames, at the end of the next one (never under a running
    // callback, such as a copy that removes itself in Awake). Until then it
    // is marked: it no longer updates and lookups skip it.
    void Destroy(GameObject* object, float delaySeconds = 0.0f);
    void Destroy(Component* component, float delaySeconds = 0.0f);
    /// Frees the object now. Only where a caller needs it gone before its next
    /// step; never on an object whose callback is running.
    void DestroyImmediate(GameObject* object);

    // Systems.
    template <typename T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        if (raw->WantsObjectChanges()) changeListeners_.push_back(raw);
        systems_.push_back(std::move(system));
        return raw;
    }
    template <typename T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    /// While a scope is open, new components are not woken: a loader fills their
    /// fields first. Closing the outermost scope wakes them in creation order.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();

    /// Every live component in creation order (null slots are freed ones).
    const std::vector<Component*>& Components() const { return registry_; }
    /// Every live component that is a T, in creation order (null slots are
    /// freed ones). The list is made at the first call and from then on kept
    /// as components are attached and freed, so a per-frame pass over one
    /// kind looks at no other. It may grow while a caller loops over it (loop
    /// by index); freed slots are dropped when the registry is compacted at
    /// the end of a frame.
    template <typename T>
    const std::vector<Component*>& ComponentsOf() {
        return TypedList(ComponentTypes::Id<T>(), [](Component* c) { return ComponentCast<T>(c) != nullptr; });
    }

    /// Tells the systems that asked for it (EngineSystem::OnObjectChanged).
    void NotifyObjectChanged(GameObject& object, ObjectChange change) {
        for (EngineSystem* s : changeListeners_) s->OnObjectChanged(object, change);
    }

    // Called by GameObject and Component.
    void OnComponentAttached(Component* c);
    void OnActiveChanged(GameObject& object, bool nowActive);
    void OnEnabledChanged(Component& c);
    Scene& SceneForNewObject() { return *activeScene_; }

private:
    void Awaken(Component* c);
    void StartPending();
    /// The components whose class has a per-frame callback, in creation order
    /// (null slots are freed ones, dropped when the registry is compacted).
    enum CallbackList { kFixedUpdateList, kUpdateList, kLateUpdateList, kCallbackLists };
    template <typename F>
    void ForEachComponent(CallbackList list, F&& f);
    void ProcessDelayedDestroys();
    void FreeQueued();
    void Free(GameObject* object);
    void NotifyFreed(GameObject& object);
    void Unregister(Component* c);
    void CompactRegistry();
    using TypeTest = bool (*)(Component*);
    const std::vector<Component*>& TypedList(int typeId, TypeTest test);
    void DoLoadScene(const std::string& name);
    void SyncScheduler() { scheduler_.SetFrameInfo(time_.frameCount, inFrame_); }


    // First, so the objects freed when the engine goes still find it.
    PlatformContext platform_;
    EngineConfig config_;
    TimeState time_;
    bool inFrame_ = false;
    Scheduler scheduler_;
    RoutineRunner routines_;
    std::unique_ptr<Scene> activeScene_;
    Scene persistentScene_{"DontDestroyOnLoad"};
    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::optional<std::string> pendingLoad_;
    int sceneLoads_ = 0;
    std::vector<SceneLoadedListener> sceneLoadedListeners_;

    std::vector<Component*> registry_;
    std::vector<Component*> callbackLists_[kCallbackLists];
    size_t freedSlots_ = 0;
    struct TypedComponents {
        TypeTest test;
        std::vector<Component*> items;
    };
    std::vector<std::unique_ptr<TypedComponents>> typed_; // by type id; null: never asked for
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> pendingAwake_;
    int constructionDepth_ = 0;

    struct DelayedDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double dueTime;
    };
    std::vector<DelayedDestroy> delayed_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> changeListeners_;
};

/// RAII form of Engine::BeginConstruction / EndConstruction.
class ConstructionScope {
public:
    ConstructionScope();
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

// Shorthands for the running engine.
void Destroy(GameObject* object, float delaySeconds = 0.0f);
void Destroy(Component* component, float delaySeconds = 0.0f);
void DestroyImmediate(GameObject* object);
void DontDestroyOnLoad(GameObject* object);

} // namespace engine
