#include "engine/physics/detail/PhysicsWorld.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/detail/ShapeBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::physics_detail {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
constexpr float kMinMass = 0.0001f;
// Box2D's recommended iteration counts.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    case RigidbodyType2D::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

int Depth(const GameObject* o) {
    int d = 0;
    for (o = o->parent(); o; o = o->parent()) ++d;
    return d;
}

// A local transform of one link of the hierarchy, applied to a point.
Vec2 ApplyLocal(const Transform& t, Vec2 p) {
    Vec3 s = t.localScale();
    Vec2 q{p.x * s.x, p.y * s.y};
    float r = t.localRotation();
    if (r != 0.0f) {
        float c = std::cos(r * kDegToRad), sn = std::sin(r * kDegToRad);
        q = {q.x * c - q.y * sn, q.x * sn + q.y * c};
    }
    Vec3 lp = t.localPosition();
    return {q.x + lp.x, q.y + lp.y};
}

template <typename K, typename V>
void EraseRecord(std::vector<std::unique_ptr<V>>& list, std::unordered_map<K, V*>& index, K key) {
    auto it = index.find(key);
    if (it == index.end()) return;
    V* rec = it->second;
    index.erase(it);
    list.erase(std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == rec; }));
}

} // namespace

PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0.0f, -9.81f)), contacts_(*this) { world_.SetContactListener(&contacts_); }

PhysicsWorld::~PhysicsWorld() {
    // Components may outlive the system; they must not reach into a freed world.
    for (auto& rec : bodies_) rec->rb->record_ = nullptr;
    world_.SetContactListener(nullptr);
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) {
    if (!Finite(g)) {
        Log::Error("Physics gravity {0} is not a number; it stays {1}.", ToString(g), ToString(gravity()));
        return;
    }
    world_.SetGravity(b2Vec2(g.x, g.y));
    // Sleeping bodies would ignore the new gravity until something touched them.
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

ColliderRecord* PhysicsWorld::FindCollider(uint32_t id) const {
    auto it = colliderById_.find(id);
    return it == colliderById_.end() ? nullptr : it->second;
}

// ---- Registration -------------------------------------------------------------

BodyRecord& PhysicsWorld::GetOrAddBody(Rigidbody2D& rb) {
    if (auto it = bodyIndex_.find(&rb); it != bodyIndex_.end()) return *it->second;
    auto rec = std::make_unique<BodyRecord>();
    rec->rb = &rb;
    const Transform& t = rb.transform();
    rec->transformPos = t.position().XY();
    rec->transformRot = t.rotation();
    b2BodyDef def;
    def.type = ToB2(rb.bodyType);
    def.position.Set(rec->transformPos.x, rec->transformPos.y);
    def.angle = rec->transformRot * kDegToRad;
    def.fixedRotation = rb.freezeRotation;
    def.enabled = false; // enabled by the next sync
    if (Finite(rb.pendingVelocity_)) def.linearVelocity.Set(rb.pendingVelocity_.x, rb.pendingVelocity_.y);
    if (!Finite(rec->transformPos) || !std::isfinite(def.angle)) {
        def.position.SetZero();
        def.angle = 0.0f;
    }
    rec->body = world_.CreateBody(&def);
    rec->bodyPos = rec->body->GetPosition();
    rec->bodyAngle = rec->body->GetAngle();
    if (rb.pendingForce_ != Vec2{}) rec->body->ApplyForceToCenter(b2Vec2(rb.pendingForce_.x, rb.pendingForce_.y), true);
    rb.pendingVelocity_ = {};
    rb.pendingForce_ = {};
    rb.record_ = rec.get();
    BodyRecord& ref = *rec;
    bodyIndex_[&rb] = rec.get();
    bodies_.push_back(std::move(rec));
    ++bodyGeneration_;
    return ref;
}

ColliderRecord& PhysicsWorld::GetOrAddCollider(Collider& c) {
    if (auto it = colliderIndex_.find(&c); it != colliderIndex_.end()) return *it->second;
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &c;
    rec->id = nextColliderId_++;
    ColliderRecord& ref = *rec;
    colliderIndex_[&c] = rec.get();
    colliderById_[rec->id] = rec.get();
    colliders_.push_back(std::move(rec));
    return ref;
}

void PhysicsWorld::RigidbodyEnabled(Rigidbody2D& rb) { GetOrAddBody(rb).active = true; }

void PhysicsWorld::RigidbodyDisabled(Rigidbody2D& rb) {
    if (auto it = bodyIndex_.find(&rb); it != bodyIndex_.end()) it->second->active = false;
}

void PhysicsWorld::RemoveRigidbody(Rigidbody2D& rb) {
    auto it = bodyIndex_.find(&rb);
    if (it == bodyIndex_.end()) return;
    BodyRecord* rec = it->second;
    // Its colliders fall back to static bodies of their own (or a parent's body) at the next sync.
    for (ColliderRecord* c : rec->colliders) {
        c->fixtures.clear(); // destroyed with the body
        c->built = false;
        c->bound = false;
        c->attached = nullptr;
    }
    // Velocity and pending pushes are kept on the component in case it is enabled again.
    b2Vec2 v = rec->body->GetLinearVelocity();
    rb.pendingVelocity_ = {v.x, v.y};
    world_.DestroyBody(rec->body); // ends its contacts: recorded for the next step
    rb.record_ = nullptr;
    EraseRecord(bodies_, bodyIndex_, static_cast<const Component*>(&rb));
    ++bodyGeneration_;
}

void PhysicsWorld::ColliderEnabled(Collider& c) { GetOrAddCollider(c).active = true; }

void PhysicsWorld::ColliderDisabled(Collider& c) {
    if (auto it = colliderIndex_.find(&c); it != colliderIndex_.end()) it->second->active = false;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    auto it = colliderIndex_.find(&c);
    if (it == colliderIndex_.end()) return;
    ColliderRecord* rec = it->second;
    Unbind(*rec);
    colliderById_.erase(rec->id);
    EraseRecord(colliders_, colliderIndex_, static_cast<const Component*>(&c));
}

void PhysicsWorld::ObjectFreed(GameObject& object) {
    // Components normally unregister in OnDestroy; this catches the rest.
    for (auto& comp : object.components()) {
        if (bodyIndex_.count(comp.get())) RemoveRigidbody(static_cast<Rigidbody2D&>(*comp));
        if (colliderIndex_.count(comp.get())) RemoveCollider(static_cast<Collider&>(*comp));
    }
}

void PhysicsWorld::ScanExisting() {
    // Components woken before the system was added to the engine.
    scanned_ = true;
    if (Engine* e = Engine::TryInstance()) {
        for (Component* c : e->Components()) {
            if (!c || !c->isActiveAndEnabled()) continue;
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c))
                RigidbodyEnabled(*rb);
            else if (auto* col = dynamic_cast<Collider*>(c))
                ColliderEnabled(*col);
        }
    }
}

// ---- The step -------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    if (!scanned_) ScanExisting();
    SyncBodies();
    SyncColliders();
    for (auto& rec : bodies_)
        if (rec->massDirty) ApplyMass(*rec);
    WakeOverlaps();
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    WriteBack();
    contacts_.AfterStep();
}

void PhysicsWorld::SyncBodies() {
    for (auto& rec : bodies_) {
        bool wasEnabled = rec->body->IsEnabled();
        ApplyBodyFields(*rec);
        if (!rec->body->IsEnabled()) continue;
        if (!wasEnabled) Disturb(*rec->body); // back in the world: it may have been asleep when it left
        SyncBodyPose(*rec);
    }
}

void PhysicsWorld::ApplyBodyFields(BodyRecord& rec) {
    Rigidbody2D& rb = *rec.rb;
    b2Body& body = *rec.body;
    b2BodyType type = ToB2(rb.bodyType);
    if (body.GetType() != type) {
        body.SetType(type);
        rec.massDirty = true;
    }
    if (rb.linearDamping != rec.linearDamping) {
        rec.linearDamping = rb.linearDamping;
        bool ok = std::isfinite(rb.linearDamping) && rb.linearDamping >= 0.0f;
        if (!ok) Log::Warning("Rigidbody2D on '{0}': linearDamping {1} is not allowed; 0 is used.",
                              rb.gameObject()->name(), rb.linearDamping);
        body.SetLinearDamping(ok ? rb.linearDamping : 0.0f);
    }
    if (rb.gravityScale != rec.gravityScale) {
        rec.gravityScale = rb.gravityScale;
        bool ok = std::isfinite(rb.gravityScale);
        if (!ok) Log::Warning("Rigidbody2D on '{0}': gravityScale is not a number; 1 is used.", rb.gameObject()->name());
        body.SetGravityScale(ok ? rb.gravityScale : 1.0f);
        body.SetAwake(true); // a resting body must feel the change
    }
    if (rb.freezeRotation != body.IsFixedRotation()) {
        body.SetFixedRotation(rb.freezeRotation);
        rec.massDirty = true;
    }
    if (rb.mass != rec.mass) rec.massDirty = true;
    bool enabled = rec.active && rb.simulated;
    if (body.IsEnabled() != enabled) body.SetEnabled(enabled);
}

void PhysicsWorld::ApplyMass(BodyRecord& rec) {
    rec.massDirty = false;
    Rigidbody2D& rb = *rec.rb;
    rec.mass = rb.mass;
    b2Body& body = *rec.body;
    if (body.GetType() != b2_dynamicBody) return;
    float mass = rb.mass;
    if (!std::isfinite(mass) || mass < kMinMass) {
        Log::Warning("Rigidbody2D on '{0}': mass {1} is too small; {2} is used.", rb.gameObject()->name(), mass,
                     kMinMass);
        mass = kMinMass;
    }
    body.ResetMassData();
    b2MassData data;
    body.GetMassData(&data);
    // Keep the colliders' centre and spread of mass, scaled to the body's mass.
    data.I = data.mass > 0.0f ? data.I * (mass / data.mass) : 0.0f;
    data.mass = mass;
    body.SetMassData(&data);
}

void PhysicsWorld::SyncBodyPose(BodyRecord& rec) {
    const Transform& t = rec.rb->transform();
    Vec2 pos = t.position().XY();
    float rot = t.rotation();
    if (pos == rec.transformPos && rot == rec.transformRot) return;
    rec.transformPos = pos;
    rec.transformRot = rot;
    if (!Finite(pos) || !std::isfinite(rot)) {
        Log::Error("Rigidbody2D on '{0}': its position is not a number; the body stays where it was.",
                   rec.rb->gameObject()->name());
        return;
    }
    // Moved by the game (or by a parent): teleport, keeping the velocity.
    Disturb(*rec.body); // where it was
    rec.body->SetTransform(b2Vec2(pos.x, pos.y), rot * kDegToRad);
    Disturb(*rec.body);
    rec.bodyPos = rec.body->GetPosition();
    rec.bodyAngle = rec.body->GetAngle();
}

void PhysicsWorld::SyncColliders() {
    for (auto& owned : colliders_) {
        ColliderRecord& rec = *owned;
        Collider& c = *rec.collider;
        if (!rec.active) {
            if (rec.bound) Unbind(rec);
            continue;
        }
        GameObject* go = c.gameObject();
        if (!rec.bound || rec.bindGeneration != bodyGeneration_ || go->parent() != rec.parentAtBind) Bind(rec);
        if (!rec.attached) {
            // A static collider follows its object.
            const Transform& t = go->transform();
            Vec2 pos = t.position().XY();
            float rot = t.rotation();
            if ((pos != rec.transformPos || rot != rec.transformRot) && Finite(pos) && std::isfinite(rot)) {
                rec.transformPos = pos;
                rec.transformRot = rot;
                Disturb(rec); // where it was
                rec.ownBody->SetTransform(b2Vec2(pos.x, pos.y), rot * kDegToRad);
                Disturb(rec);
            }
        }
        c.GetShape(scratchShape_);
        ShapeFrame frame = FrameOf(rec);
        if (rec.built && scratchShape_ == rec.builtShape && frame == rec.builtFrame && c.isTrigger == rec.builtTrigger)
            continue;
        DestroyFixtures(rec);
        rec.fixtures = ShapeBuilder::Build(*rec.Body(), scratchShape_, frame, c.isTrigger, rec.id, go->name());
        rec.built = true;
        rec.builtShape = scratchShape_;
        rec.builtFrame = frame;
        rec.builtTrigger = c.isTrigger;
        if (rec.attached) rec.attached->massDirty = true;
        Disturb(rec);
    }
}

void PhysicsWorld::Bind(ColliderRecord& rec) {
    GameObject* go = rec.collider->gameObject();
    Rigidbody2D* rb = go->GetComponentInParent<Rigidbody2D>();
    BodyRecord* target = rb ? &GetOrAddBody(*rb) : nullptr;
    if (!rec.bound || target != rec.attached || (!target && !rec.ownBody)) {
        Unbind(rec);
        rec.attached = target;
        if (target) {
            target->colliders.push_back(&rec);
        } else {
            const Transform& t = go->transform();
            rec.transformPos = t.position().XY();
            rec.transformRot = t.rotation();
            b2BodyDef def;
            def.type = b2_staticBody;
            if (Finite(rec.transformPos) && std::isfinite(rec.transformRot)) {
                def.position.Set(rec.transformPos.x, rec.transformPos.y);
                def.angle = rec.transformRot * kDegToRad;
            }
            rec.ownBody = world_.CreateBody(&def);
        }
    }
    rec.bound = true;
    rec.bindGeneration = bodyGeneration_;
    rec.parentAtBind = go->parent();
}

void PhysicsWorld::Unbind(ColliderRecord& rec) {
    DestroyFixtures(rec);
    if (rec.attached) {
        auto& list = rec.attached->colliders;
        list.erase(std::remove(list.begin(), list.end(), &rec), list.end());
        rec.attached = nullptr;
    }
    if (rec.ownBody) {
        world_.DestroyBody(rec.ownBody);
        rec.ownBody = nullptr;
    }
    rec.bound = false;
}

void PhysicsWorld::DestroyFixtures(ColliderRecord& rec) {
    b2Body* body = rec.Body();
    for (b2Fixture* f : rec.fixtures) body->DestroyFixture(f); // ends its contacts: recorded for the next step
    rec.fixtures.clear();
    rec.built = false;
    if (rec.attached) rec.attached->massDirty = true;
}

ShapeFrame PhysicsWorld::FrameOf(const ColliderRecord& rec) const {
    const GameObject* go = rec.collider->gameObject();
    const GameObject* bodyObject = rec.attached ? rec.attached->rb->gameObject() : go;
    ShapeFrame frame;
    frame.scale = bodyObject->transform().lossyScale().XY();
    // The links between the collider's object and the body's object.
    for (const GameObject* o = go; o && o != bodyObject; o = o->parent()) {
        const Transform& t = o->transform();
        frame.origin = ApplyLocal(t, frame.origin);
        frame.axisX = ApplyLocal(t, frame.axisX);
        frame.axisY = ApplyLocal(t, frame.axisY);
    }
    return frame;
}

// ---- Waking ----------------------------------------------------------------------
// Box2D updates only contacts that involve an awake body, and placing a body,
// enabling it or giving it fixtures wakes nothing. A dynamic or kinematic body
// so changed is woken: Box2D then updates all its contacts, and a solid contact
// that starts or ends wakes the other body too. A static body cannot be woken,
// so the places its fixtures left and entered are noted and whatever sleeps
// there is woken before the step. Only what changed in this sync is looked at.

void PhysicsWorld::Disturb(b2Body& body) {
    if (!body.IsEnabled()) return; // no proxies to take the places from; enabling comes back here
    if (body.GetType() != b2_staticBody) {
        body.SetAwake(true);
        return;
    }
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) NoteWakeArea(*f);
}

void PhysicsWorld::Disturb(const ColliderRecord& rec) {
    b2Body* body = rec.Body();
    if (!body || !body->IsEnabled()) return;
    if (body->GetType() != b2_staticBody) {
        body->SetAwake(true);
        return;
    }
    for (b2Fixture* f : rec.fixtures) NoteWakeArea(*f);
}

void PhysicsWorld::NoteWakeArea(b2Fixture& fixture) {
    for (int i = 0, n = fixture.GetShape()->GetChildCount(); i < n; ++i) wakeAreas_.push_back(fixture.GetAABB(i));
}

void PhysicsWorld::WakeOverlaps() {
    if (wakeAreas_.empty()) return;
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            b2Body* b = f->GetBody();
            if (!b->IsAwake()) b->SetAwake(true); // a no-op on static bodies
            return true;
        }
    } waker;
    for (const b2AABB& area : wakeAreas_) world_.QueryAABB(&waker, area);
    wakeAreas_.clear();
}

void PhysicsWorld::WriteBack() {
    moved_.clear();
    for (auto& rec : bodies_) {
        b2Body& body = *rec->body;
        if (!body.IsEnabled() || body.GetType() == b2_staticBody) continue;
        if (body.GetPosition() == rec->bodyPos && body.GetAngle() == rec->bodyAngle) continue;
        rec->depth = Depth(rec->rb->gameObject());
        moved_.push_back(rec.get());
    }
    // Parents first, so a child's local position is taken against its parent's new place.
    std::stable_sort(moved_.begin(), moved_.end(), [](BodyRecord* a, BodyRecord* b) { return a->depth < b->depth; });
    for (BodyRecord* rec : moved_) {
        b2Body& body = *rec->body;
        b2Vec2 p = body.GetPosition();
        float angle = body.GetAngle();
        Transform& t = rec->rb->transform();
        t.SetPosition({p.x, p.y, t.position().z});
        if (angle != rec->bodyAngle) t.SetRotation(angle * kRadToDeg);
        rec->bodyPos = p;
        rec->bodyAngle = angle;
        // Read back: under a rotated or scaled parent the stored local values round.
        rec->transformPos = t.position().XY();
        rec->transformRot = t.rotation();
    }
}

} // namespace engine::physics_detail
