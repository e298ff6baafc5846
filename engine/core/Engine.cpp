/*
 * Drives the frame loop and carries every component from attachment to release. A component enters
 * the registry, the callback lists of its class and the typed lists on attachment, is woken
 * through Awaken, waits in pendingStart_, and only after its Start is it visited by the per-frame
 * callbacks. Destruction is mostly deferred: Destroy marks and queues, and the end of RunFrame
 * frees. Lists of raw pointers get null holes instead of erasures, so that loops by index stay
 * valid until CompactRegistry closes the gaps. Queues that outlive a callback hold Refs, so
 * whatever was freed in the meantime reads as null and is skipped.
 */
#include "engine/core/Engine.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
Engine* gInstance = nullptr;

// Nothing a component throws may escape into the frame loop.
template <typename F>
void Guarded(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("Exception in {0}.{1}: {2}", c->TypeName().empty() ? std::string("component") : c->TypeName(), what,
                   e.what());
    } catch (...) {
        Log::Error("Unknown exception in {0}.", what);
    }
}
} // namespace

// The scene made here lets ActiveScene() work before any load. A constructor that throws never
// runs its destructor, so a refused second engine leaves gInstance pointing at the first.
Engine::Engine(EngineConfig config) : config_(config), activeScene_(std::make_unique<Scene>("Empty")) {
    if (gInstance) throw std::logic_error("Only one engine may run at a time.");
    gInstance = this;
    time_.deltaTime = static_cast<float>(config_.frameTime);
    time_.unscaledDeltaTime = time_.deltaTime;
    time_.fixedDeltaTime = static_cast<float>(config_.fixedTime);
    SyncScheduler();
}

Engine::~Engine() {
    // Free every object while the engine (and its systems) still exist.
    for (Scene* scene : {activeScene_.get(), &persistentScene_}) {
        while (!scene->roots_.empty()) Free(scene->roots_.back().get());
    }
    // gInstance is cleared last, so routines being stopped and systems being destroyed can still
    // reach the engine through Instance().
    routines_.StopAll();
    systems_.clear();
    gInstance = nullptr;
}

Engine& Engine::Instance() {
    if (!gInstance) throw std::logic_error("No engine is running.");
    return *gInstance;
}

Engine* Engine::TryInstance() { return gInstance; }

// ---- Scenes -------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { sceneBuilders_[name] = std::move(builder); }

void Engine::LoadScene(const std::string& name) {
    if (!sceneBuilders_.count(name)) {
        Log::Error("Scene '{0}' is not registered.", name);
        return;
    }
    // Inside a frame only the name is kept, and a later request in the same frame replaces it. The
    // name was checked above, so the at() in DoLoadScene finds its builder.
    if (inFrame_) {
        pendingLoad_ = name;
    } else {
        DoLoadScene(name);
    }
}

// Marks all roots before freeing the first, so handlers that run during the unload already see the
// others as going away.
void Engine::DoLoadScene(const std::string& name) {
    // Unload: every object of the active scene is destroyed now.
    for (auto& root : activeScene_->roots_) root->destroyQueued_ = true;
    while (!activeScene_->roots_.empty()) Free(activeScene_->roots_.back().get());
    // Handlers run by the unload may have queued more objects or components, in the persistent
    // scene too; they go before the new scene is built.
    FreeQueued();
    routines_.Sweep();
    for (auto& s : systems_) s->OnSceneUnloaded();

    // The same Scene object is renamed and refilled, so references from ActiveScene() stay valid
    // across loads.
    activeScene_->SetName(name);
    ++sceneLoads_;
    {
        // The inner block closes this scope before the listeners run, which is what makes the new
        // components awake by then.
        ConstructionScope scope;
        sceneBuilders_.at(name)(*activeScene_);
    }
    for (auto& listener : sceneLoadedListeners_) listener(*activeScene_);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Scenes own root objects only, so a child has to become a root before its ownership can move
    // to the persistent scene.
    if (object->parent()) object->SetParent(nullptr, true);
    if (object->scene_ == &persistentScene_) return;
    auto owned = object->scene_->TakeRoot(object);
    if (owned) persistentScene_.AddRoot(std::move(owned));
    NotifyObjectChanged(*object, ObjectChange::Hierarchy);
}

// ---- Component life cycle -------------------------------------------------

void Engine::OnComponentAttached(Component* c) {
    // The component remembers its index here and in each callback list, so Unregister can clear
    // those slots without a search. Its class record must be set by now, as the callback mask is
    // read from it.
    c->registryIndex_ = registry_.size();
    registry_.push_back(c);
    const uint8_t callbacks = c->componentClass()->callbacks();
    // Bit l of the mask belongs to list l: a mask of 5 (1 + 4) puts the component on the
    // FixedUpdate and LateUpdate lists and leaves its Update slot at kNoSlot.
    for (int l = 0; l < kCallbackLists; ++l) {
        if (!(callbacks & (1 << l))) continue;
        c->callbackSlots_[l] = static_cast<uint32_t>(callbackLists_[l].size());
        callbackLists_[l].push_back(c);
    }
    for (auto& list : typed_)
        if (list && list->test(c)) list->items.push_back(c);
    NotifyObjectChanged(*c->gameObject(), ObjectChange::Components);
    if (constructionDepth_ > 0) {
        pendingAwake_.emplace_back(c);
    } else {
        Awaken(c);
    }
}

void Engine::EndConstruction() {
    if (constructionDepth_ == 0 || --constructionDepth_ > 0) return;
    // The list is moved out because an Awake may open a scope of its own, which fills and flushes
    // pendingAwake_ while this loop is still running.
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (auto& ref : pending)
        if (Component* c = ref.Get()) Awaken(c);
}

void Engine::Awaken(Component* c) {
    GameObject* go = c->gameObject();
    if (!go || c->destroyQueued_ || !go->activeInHierarchy()) return; // woken when first activated
    if (!c->awakened_) {
        // Set before the callback, so an Awake that toggles its own object or component does not
        // get a second Awake.
        c->awakened_ = true;
        // Within frame 10 this gives 11, so Start waits for the next frame. Between frames
        // frameCount already names the frame to come, so that one runs Start.
        c->startFrame_ = inFrame_ ? time_.frameCount + 1 : time_.frameCount;
        pendingStart_.emplace_back(c);
        Guarded(c, "Awake", [&] { c->Awake(); });
    }
    // Checked again because Awake may have disabled or destroyed the component, or switched off
    // its object. enableNotified_ pairs the calls: OnDisable runs only after an OnEnable.
    if (c->enabled_ && !c->enableNotified_ && !c->destroyQueued_ && go->activeInHierarchy()) {
        c->enableNotified_ = true;
        Guarded(c, "OnEnable", [&] { c->OnEnable(); });
    }
}

void Engine::OnActiveChanged(GameObject& object, bool nowActive) {
    // Objects created inside a construction scope are woken when it closes.
    if (constructionDepth_ > 0 && nowActive) return;
    // Copy: callbacks may add components or children.
    std::vector<Ref<Component>> comps;
    for (auto& c : object.components_) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.Get();
        if (!c) continue;
        if (nowActive) {
            Awaken(c);
        } else if (c->enableNotified_) {
            c->enableNotified_ = false;
            Guarded(c, "OnDisable", [&] { c->OnDisable(); });
        }
    }
    // A child that is itself switched off was inactive before and stays so, hence only children
    // with activeSelf() pass the change on to their subtree.
    std::vector<Ref<GameObject>> kids;
    for (auto& child : object.children_) kids.emplace_back(child.get());
    for (auto& ref : kids)
        if (GameObject* child = ref.Get(); child && child->activeSelf()) OnActiveChanged(*child, nowActive);
}

// Expects enabled_ to hold the new value already. Under an inactive object no callback runs;
// Awaken reads the flag when the object is activated.
void Engine::OnEnabledChanged(Component& c) {
    if (!c.gameObject()) return;
    NotifyObjectChanged(*c.gameObject(), ObjectChange::Components);
    if (!c.gameObject()->activeInHierarchy()) return;
    if (c.enabled_) {
        Awaken(&c);
    } else if (c.enableNotified_) {
        c.enableNotified_ = false;
        Guarded(&c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void Engine::StartPending() {
    std::vector<Ref<Component>> keep;
    // Moved out so that components woken by a Start land in a fresh pendingStart_ instead of
    // growing the vector being looped over.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : pending) {
        Component* c = ref.Get();
        if (!c || c->started_ || c->destroyQueued_) continue;
        if (c->startFrame_ > time_.frameCount || !c->isActiveAndEnabled()) {
            keep.push_back(ref); // not yet due, or waits until enabled
            continue;
        }
        c->started_ = true;
        Guarded(c, "Start", [&] { c->Start(); });
    }
    // Components woken while starting come after the ones kept.
    keep.insert(keep.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_.swap(keep);
}

template <typename F>
void Engine::ForEachComponent(CallbackList list, F&& f) {
    // Index loop: the list may grow while iterating; new components have not started.
    const std::vector<Component*>& items = callbackLists_[list];
    // The size is taken once, so components attached by a callback are left out of this pass, and
    // each item is read through the vector again because growth may move its storage.
    for (size_t i = 0, n = items.size(); i < n; ++i) {
        Component* c = items[i];
        if (c && c->started_ && c->enabled_ && !c->destroyQueued_ && c->gameObject()->activeInHierarchy()) f(c);
    }
}

// ---- The frame --------------------------------------------------------------

void Engine::RunFrame() {
    // While this is set, LoadScene only records its request and newly woken components get the
    // next frame as their start frame.
    inFrame_ = true;
    SyncScheduler();

    for (auto& s : systems_) s->OnFrameBegin();
    StartPending();
    scheduler_.Drain();

    // Physics steps owed by this frame.
    static constexpr double kStepSlack = 1e-9;
    // With frame and step both 1/60 s, a steady timeScale of 0.5 moves time by 1/120 s a frame, so
    // every second frame runs a step; at 2 each frame runs two. The slack keeps a step that is due
    // exactly at the frame's end from slipping to the next frame through rounding.
    double frameEnd = time_.time + time_.deltaTime;
    while (time_.fixedTime + config_.fixedTime <= frameEnd + kStepSlack) {
        time_.inFixedStep = true;
        ForEachComponent(kFixedUpdateList, [](Component* c) { Guarded(c, "FixedUpdate", [&] { c->FixedUpdate(); }); });
        for (auto& s : systems_) s->OnPhysicsStep(static_cast<float>(config_.fixedTime));
        time_.fixedTime += config_.fixedTime;
        time_.inFixedStep = false;
        scheduler_.ResumePhysicsWaits();
        scheduler_.Drain();
    }

    ForEachComponent(kUpdateList, [](Component* c) { Guarded(c, "Update", [&] { c->Update(); }); });
    scheduler_.Drain();
    scheduler_.ResumeFrameWaits(time_.frameCount, time_.time, time_.unscaledTime);
    scheduler_.Drain();
    routines_.Sweep();

    for (auto& s : systems_) s->OnAfterUpdate();
    scheduler_.Drain();
    ForEachComponent(kLateUpdateList, [](Component* c) { Guarded(c, "LateUpdate", [&] { c->LateUpdate(); }); });
    scheduler_.Drain();

    for (auto& s : systems_) s->OnRender();
    scheduler_.ResumeEndOfFrameWaits();
    scheduler_.Drain();
    routines_.Sweep();

    // Runs before FreeQueued, so objects whose delay has expired are freed in this same frame.
    ProcessDelayedDestroys();
    FreeQueued();
    routines_.Sweep();
    if (pendingLoad_) {
        // Copied and reset before the load, so a LoadScene called while the scene is loading is
        // kept as a new request for the end of the next frame.
        std::string name = *pendingLoad_;
        pendingLoad_.reset();
        DoLoadScene(name);
    }
    for (auto& s : systems_) s->OnFrameEnd();
    // No callback loop is running at this point, so list positions may change.
    CompactRegistry();

    // Advance to the next frame.
    inFrame_ = false;
    ++time_.frameCount;
    time_.unscaledDeltaTime = static_cast<float>(config_.frameTime);
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    // Computed from the frame count, so rounding errors do not add up. Scaled time has to be
    // summed, because timeScale may differ from frame to frame.
    time_.unscaledTime = static_cast<double>(time_.frameCount) * config_.frameTime;
    time_.time += config_.frameTime * static_cast<double>(time_.timeScale); // double: no drift
    SyncScheduler();
}

// ---- Destruction ------------------------------------------------------------

void Engine::Destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds > 0.0f) {
        // The delay counts in scaled time, so it stretches when timeScale is below 1. The object
        // is not marked until the delay has run out.
        delayed_.push_back({Ref<GameObject>(object), {}, time_.time + delaySeconds});
        return;
    }
    if (object->destroyQueued_) return;
    object->destroyQueued_ = true;
    destroyQueue_.emplace_back(object);
    NotifyObjectChanged(*object, ObjectChange::Hierarchy);
}

void Engine::Destroy(Component* component, float delaySeconds) {
    if (!component) return;
    if (delaySeconds > 0.0f) {
        delayed_.push_back({{}, Ref<Component>(component), time_.time + delaySeconds});
        return;
    }
    if (component->destroyQueued_) return;
    component->destroyQueued_ = true;
    componentDestroyQueue_.emplace_back(component);
}

void Engine::DestroyImmediate(GameObject* object) {
    if (!object) return;
    // An object that is also waiting in destroyQueue_ is no problem: its Ref reads null when the
    // queue is processed.
    object->destroyQueued_ = true;
    Free(object);
}

void Engine::ProcessDelayedDestroys() {
    if (delayed_.empty()) return;
    std::vector<DelayedDestroy> keep;
    auto all = std::move(delayed_);
    delayed_.clear();
    for (auto& d : all) {
        // Destroy(o, 0.05f) in frame 0 is due at about 0.0500000007. Frame 3 starts at 0.05 with
        // 1/60 s frames, and the 1e-9 lets it go then instead of a frame later.
        if (time_.time + 1e-9 < d.dueTime) {
            keep.push_back(std::move(d));
        } else if (GameObject* o = d.object.Get()) {
            Destroy(o);
        } else if (Component* c = d.component.Get()) {
            Destroy(c);
        }
    }
    keep.insert(keep.end(), delayed_.begin(), delayed_.end());
    delayed_.swap(keep);
}

void Engine::FreeQueued() {
    // OnDestroy handlers may destroy more: loop until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Both queues are moved out before being walked, so handlers append to empty ones and the
        // outer loop picks up their additions.
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            GameObject* go = c->gameObject();
            if (c->enableNotified_) {
                c->enableNotified_ = false;
                Guarded(c, "OnDisable", [&] { c->OnDisable(); });
            }
            if (c->awakened_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
            routines_.StopAllOwnedBy(c);
            NotifyObjectChanged(*go, ObjectChange::Components);
            // Must come before the erase below, which destroys the component; otherwise the
            // registry and the callback lists would keep a dangling pointer.
            Unregister(c);
            auto& list = go->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) Free(o);
    }
}

// Runs the closing callbacks for a whole tree without releasing memory. A parent's handlers run
// while its children are still intact; the children are then finished completely before systems
// hear about the parent and its own components are unregistered.
void Engine::NotifyFreed(GameObject& object) {
    for (auto& c : object.components_) {
        Component* comp = c.get();
        if (comp->enableNotified_) {
            comp->enableNotified_ = false;
            Guarded(comp, "OnDisable", [&] { comp->OnDisable(); });
        }
        if (comp->awakened_) Guarded(comp, "OnDestroy", [&] { comp->OnDestroy(); });
    }
    // Children created by OnDestroy handlers are freed with the tree.
    for (size_t i = 0; i < object.children_.size(); ++i) NotifyFreed(*object.children_[i]);
    for (auto& s : systems_) s->OnObjectFreed(object);
    for (auto& c : object.components_) {
        c->destroyQueued_ = true;
        routines_.StopAllOwnedBy(c.get());
        Unregister(c.get());
    }
}

void Engine::Free(GameObject* object) {
    // Handlers may free this very object, and the Ref is how that is noticed before the pointer is
    // used again.
    Ref<GameObject> ref(object);
    object->destroyQueued_ = true;
    NotifyFreed(*object);
    if (!ref) return; // freed by a handler
    std::unique_ptr<GameObject> owned;
    if (GameObject* p = object->parent_) {
        auto& kids = p->children_;
        auto it = std::find_if(kids.begin(), kids.end(), [&](auto& k) { return k.get() == object; });
        if (it != kids.end()) {
            // Ownership leaves the parent's list first, so the list is already consistent when the
            // reset below destroys the object and the children it owns.
            owned = std::move(*it);
            kids.erase(it);
        }
    } else if (object->scene_) {
        owned = object->scene_->TakeRoot(object);
    }
    owned.reset();
}

// Slots are cleared, not erased, to keep other components' indices right. A second call does
// nothing: the indices are then -1 and fail the range checks, so freedSlots_ counts a component
// once. It has to run before the component's destructor, because the type tests may use
// dynamic_cast on it.
void Engine::Unregister(Component* c) {
    for (int l = 0; l < kCallbackLists; ++l) {
        uint32_t& slot = c->callbackSlots_[l];
        if (slot < callbackLists_[l].size() && callbackLists_[l][slot] == c) callbackLists_[l][slot] = nullptr;
        slot = Component::kNoSlot;
    }
    if (c->registryIndex_ < registry_.size() && registry_[c->registryIndex_] == c) {
        registry_[c->registryIndex_] = nullptr;
        ++freedSlots_;
        for (auto& list : typed_) {
            if (!list || !list->test(c)) continue;
            // From the back: a tree is freed newest first.
            auto& items = list->items;
            auto it = std::find(items.rbegin(), items.rend(), c);
            if (it != items.rend()) *it = nullptr;
        }
    }
    c->registryIndex_ = static_cast<size_t>(-1);
}

const std::vector<Component*>& Engine::TypedList(int typeId, TypeTest test) {
    const auto id = static_cast<size_t>(typeId);
    if (id >= typed_.size()) typed_.resize(id + 1);
    if (!typed_[id]) {
        // Filled by one pass over the registry; attachment and Unregister keep it current
        // afterwards. Each list has its own allocation, so references returned earlier survive a
        // resize of typed_.
        auto list = std::make_unique<TypedComponents>();
        list->test = test;
        for (Component* c : registry_)
            if (c && test(c)) list->items.push_back(c);
        typed_[id] = std::move(list);
    }
    return typed_[id]->items;
}

void Engine::CompactRegistry() {
    // Compacts once 64 slots are free or a quarter of the registry is: 25 of 100 is enough, while
    // 1000 slots wait for 64. This spreads the cost of a full pass over many frees.
    if (freedSlots_ < 64 && freedSlots_ * 4 < registry_.size()) return;
    size_t out = 0;
    // Packs in place and keeps creation order. out never passes i, so no unread entry is
    // overwritten, and each moved component gets its new index.
    for (size_t i = 0; i < registry_.size(); ++i) {
        if (Component* c = registry_[i]) {
            c->registryIndex_ = out;
            registry_[out++] = c;
        }
    }
    registry_.resize(out);
    freedSlots_ = 0;
    for (int l = 0; l < kCallbackLists; ++l) {
        auto& items = callbackLists_[l];
        size_t kept = 0;
        for (Component* c : items) {
            if (!c) continue;
            c->callbackSlots_[l] = static_cast<uint32_t>(kept);
            items[kept++] = c;
        }
        items.resize(kept);
    }
    // Components store no index into the typed lists, so dropping the nulls is enough here.
    for (auto& list : typed_)
        if (list) std::erase(list->items, nullptr);
}

// ---- Shorthands -------------------------------------------------------------

ConstructionScope::ConstructionScope() { Engine::Instance().BeginConstruction(); }
// Closing the outermost scope runs Awake and OnEnable from this destructor. The engine must still
// exist, since an exception from Instance() here would end the program.
ConstructionScope::~ConstructionScope() { Engine::Instance().EndConstruction(); }

// These four forward to the running engine and throw std::logic_error through Instance() when
// there is none.
void Destroy(GameObject* object, float delaySeconds) { Engine::Instance().Destroy(object, delaySeconds); }
void Destroy(Component* component, float delaySeconds) { Engine::Instance().Destroy(component, delaySeconds); }
void DestroyImmediate(GameObject* object) { Engine::Instance().DestroyImmediate(object); }
void DontDestroyOnLoad(GameObject* object) { Engine::Instance().DontDestroyOnLoad(object); }

} // namespace engine
