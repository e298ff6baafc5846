/*
 * Turns Box2D's contact reports into Enter, Stay and Exit callbacks for pairs of colliders.
 * BeginContact and EndContact only append to events_; AfterStep then folds those events into
 * pairs_, adds the overlaps of kinematic bodies, collects the current contact points, classifies
 * the pairs and only then calls handlers. A pair is identified by two collider ids and a trigger
 * flag, with the lower id as side a. Handlers can free objects, so a pair's collider pointers are
 * tested again between calls, and a null one ends its delivery.
 */
#include "engine/physics/detail/ContactTracker.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/detail/PhysicsWorld.hpp"

#include <algorithm>
#include <exception>
#include <utility>

namespace engine::physics_detail {

namespace {

// Fixtures carry their collider's id rather than a pointer, so a recorded event can still be
// looked up after the collider has gone.
uint32_t IdOf(b2Fixture* f) { return static_cast<uint32_t>(f->GetUserData().pointer); }

Vec2 ToVec(b2Vec2 v) { return {v.x, v.y}; }

// Kinematic bodies' fixtures overlapping trigger-involved fixtures of static and
// kinematic bodies: Box2D makes no contacts between two bodies that are not dynamic.
class KinematicOverlapQuery : public b2QueryCallback {
public:
    KinematicOverlapQuery(b2Fixture& self, std::vector<std::pair<uint32_t, uint32_t>>& found)
        : self_(self), found_(found) {}

    // Returning true tells Box2D to go on with the query, so rejected and accepted fixtures alike
    // continue the search. Dynamic bodies are skipped because Box2D makes those contacts itself,
    // and they arrive through BeginContact.
    bool ReportFixture(b2Fixture* other) override {
        b2Body* selfBody = self_.GetBody();
        b2Body* otherBody = other->GetBody();
        if (otherBody == selfBody || otherBody->GetType() == b2_dynamicBody) return true;
        if (!self_.IsSensor() && !other->IsSensor()) return true;
        // Two kinematic bodies find each other; one report is enough.
        if (otherBody->GetType() == b2_kinematicBody && IdOf(other) < IdOf(&self_)) return true;
        // The query compares bounding boxes only; this tests the actual shapes.
        if (!b2TestOverlap(self_.GetShape(), 0, other->GetShape(), 0, selfBody->GetTransform(),
                           otherBody->GetTransform()))
            return true;
        found_.emplace_back(IdOf(&self_), IdOf(other));
        return true;
    }

private:
    b2Fixture& self_;
    std::vector<std::pair<uint32_t, uint32_t>>& found_;
};

// `phase` indexes the table, so the Phase values must stay in the order Enter, Stay, Exit.
const char* CallbackName(bool trigger, int phase) {
    static const char* const names[2][3] = {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
                                            {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};
    return names[trigger ? 1 : 0][phase];
}

} // namespace

// ---- Inside the step: record only ------------------------------------------------

void ContactTracker::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Event e;
    e.a = IdOf(fa);
    e.b = IdOf(fb);
    e.begin = true;
    e.sensor = fa->IsSensor() || fb->IsSensor();
    // Read now, because the solver changes the velocities later in the step and Enter must report
    // the speed of the approach. It is A minus B in fixture order; ApplyEvents turns it into pair
    // order.
    e.relativeVelocity = ToVec(fa->GetBody()->GetLinearVelocity() - fb->GetBody()->GetLinearVelocity());
    if (!e.sensor) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        e.pointCount = contact->GetManifold()->pointCount;
        for (int i = 0; i < e.pointCount; ++i) e.points[i] = {ToVec(wm.points[i]), ToVec(wm.normal)};
    }
    events_.push_back(e);
}

void ContactTracker::EndContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Event e;
    e.a = IdOf(fa);
    e.b = IdOf(fb);
    e.sensor = fa->IsSensor() || fb->IsSensor();
    events_.push_back(e);
}

// ---- Pairs -----------------------------------------------------------------------

uint64_t ContactTracker::Key(uint32_t a, uint32_t b, bool trigger) {
    // Ordering the ids makes the key the same for (a, b) and (b, a). The trigger flag takes bit 0,
    // the higher id starts at bit 1 and the lower id at bit 33: ids 5 and 3 as a trigger give (3
    // << 33) | (5 << 1) | 1.
    uint64_t lo = std::min(a, b), hi = std::max(a, b);
    return (lo << 33) | (hi << 1) | (trigger ? 1u : 0u);
}

ContactTracker::Pair* ContactTracker::Find(uint32_t a, uint32_t b, bool trigger) {
    auto it = pairIndex_.find(Key(a, b, trigger));
    return it == pairIndex_.end() ? nullptr : &pairs_[it->second];
}

// The returned pointer goes into a vector, so it is good only until the next pair is added. Null
// means that a collider is no longer known and the event should be dropped.
ContactTracker::Pair* ContactTracker::FindOrCreate(uint32_t a, uint32_t b, bool trigger) {
    if (Pair* p = Find(a, b, trigger)) return p;
    ColliderRecord* ra = world_.FindCollider(std::min(a, b));
    ColliderRecord* rb = world_.FindCollider(std::max(a, b));
    if (!ra || !rb) return nullptr; // one side went before the step ended
    Pair p;
    p.idA = ra->id;
    p.idB = rb->id;
    p.a = ra->collider;
    p.b = rb->collider;
    p.trigger = trigger;
    pairIndex_[Key(a, b, trigger)] = pairs_.size();
    pairs_.push_back(std::move(p));
    return &pairs_.back();
}

// Replays the recorded events in order. The count goes up and down per fixture contact, so a
// collider built from several fixtures stays in touch until the last one lets go: two begins and
// one end leave 1.
void ContactTracker::ApplyEvents() {
    for (const Event& e : events_) {
        // Id 0 names no collider, and equal ids are two fixtures of the same collider.
        if (e.a == 0 || e.b == 0 || e.a == e.b) continue;
        if (!e.begin) {
            if (Pair* p = Find(e.a, e.b, e.sensor); p && p->fixtureContacts > 0) --p->fixtureContacts;
            continue;
        }
        Pair* p = FindOrCreate(e.a, e.b, e.sensor);
        if (!p) continue;
        ++p->fixtureContacts;
        // Only the first begin of a pair not yet reported supplies the Enter data; further
        // fixtures just raise the count.
        if (p->reported || p->began) continue;
        p->began = true;
        // For example, an event with a = 7 and b = 3 belongs to a pair with idA = 3, so its
        // normals and velocity are negated.
        float sign = e.a == p->idA ? 1.0f : -1.0f; // pair order: normals from a towards b
        p->beginVelocity = e.relativeVelocity * sign;
        p->beginPoints.clear();
        for (int i = 0; i < e.pointCount; ++i) p->beginPoints.push_back({e.points[i].point, e.points[i].normal * sign});
    }
    events_.clear();
}

// This overlap is found afresh each step and has no end event: AfterStep clears scanTouching, and
// a pair not found again counts as apart.
void ContactTracker::ScanKinematicTriggers() {
    std::vector<std::pair<uint32_t, uint32_t>> found;
    b2World& w = world_.world();
    for (b2Body* body = w.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            KinematicOverlapQuery query(*f, found);
            w.QueryAABB(&query, f->GetAABB(0));
        }
    }
    // Several fixtures can report the same two colliders; FindOrCreate maps them to one pair, so
    // repeats do no harm.
    for (auto [a, b] : found) {
        if (a == b) continue;
        Pair* p = FindOrCreate(a, b, true);
        if (!p) continue;
        p->scanTouching = true;
        if (p->reported || p->began) continue;
        p->began = true;
        ColliderRecord* ra = world_.FindCollider(p->idA);
        ColliderRecord* rb = world_.FindCollider(p->idB);
        p->beginVelocity = BodyVelocity(p->idA, *ra->collider) - BodyVelocity(p->idB, *rb->collider);
        p->beginPoints.clear();
    }
}

// Collects the points as they stand after the step, from all touching fixture contacts of a pair,
// with normals turned to point from a towards b.
void ContactTracker::GatherPoints() {
    for (b2Contact* c = world_.world().GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) continue;
        Pair* p = Find(IdOf(fa), IdOf(fb), false);
        if (!p) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        float sign = IdOf(fa) == p->idA ? 1.0f : -1.0f;
        for (int i = 0; i < c->GetManifold()->pointCount; ++i)
            p->points.push_back({ToVec(wm.points[i]), ToVec(wm.normal) * sign});
    }
}

void ContactTracker::AfterStep() {
    // Only per-step data is reset. fixtureContacts and reported carry over, as they hold what was
    // touching and what handlers were last told.
    for (Pair& p : pairs_) {
        p.began = false;
        p.scanTouching = false;
        p.points.clear();
    }
    ApplyEvents();
    ScanKinematicTriggers();
    GatherPoints();

    // Classify first: handlers run later and must not see half-updated pairs.
    std::vector<size_t> exits, enters, stays, flashes;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        // Comparing the last reported state with the present one picks the callback: reported and
        // touching is a Stay, reported but apart an Exit, newly touching an Enter. A contact that
        // ended and began again within one step therefore still counts as a Stay.
        bool now = p.fixtureContacts > 0 || p.scanTouching;
        if (p.reported && now)
            stays.push_back(i);
        else if (p.reported)
            exits.push_back(i);
        else if (now)
            enters.push_back(i);
        else if (p.began)
            flashes.push_back(i); // touched and let go within the step
        p.reported = now;
    }
    // Indices, not pointers, name the pairs, and nothing may reorder pairs_ until Compact has run.
    // Pairs that touched and parted within the step get their Enter with the other enters and
    // their Exit last, so the two arrive in order.
    for (size_t i : exits) Dispatch(pairs_[i], Phase::Exit);
    for (size_t i : enters) Dispatch(pairs_[i], Phase::Enter);
    for (size_t i : flashes) Dispatch(pairs_[i], Phase::Enter);
    for (size_t i : stays) Dispatch(pairs_[i], Phase::Stay);
    for (size_t i : flashes) Dispatch(pairs_[i], Phase::Exit);
    Compact();
}

// Keeps only pairs that are still touching and have both colliders, sliding them down in place.
// Positions change when one is dropped, so pairIndex_ is then rebuilt; if none was, it is still
// right.
void ContactTracker::Compact() {
    size_t out = 0;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        if (!pairs_[i].reported || !pairs_[i].a || !pairs_[i].b) continue;
        if (out != i) pairs_[out] = std::move(pairs_[i]);
        ++out;
    }
    if (out == pairs_.size()) return;
    pairs_.resize(out);
    pairIndex_.clear();
    for (size_t i = 0; i < pairs_.size(); ++i)
        pairIndex_[Key(pairs_[i].idA, pairs_[i].idB, pairs_[i].trigger)] = i;
}

// ---- Dispatch ----------------------------------------------------------------------

Vec2 ContactTracker::BodyVelocity(uint32_t id, Collider& c) const {
    // A bound collider uses the body its fixtures hang on, so a static one gives zero. Without a
    // bound record, the attached component answers instead.
    if (ColliderRecord* rec = world_.FindCollider(id); rec && rec->bound) {
        b2Body* body = rec->Body();
        return body ? ToVec(body->GetLinearVelocity()) : Vec2{};
    }
    Rigidbody2D* rb = c.attachedRigidbody();
    return rb ? rb->velocity() : Vec2{};
}

namespace {
Rigidbody2D* AttachedBody(PhysicsWorld& world, uint32_t id, Collider& c) {
    if (ColliderRecord* rec = world.FindCollider(id); rec && rec->bound)
        return rec->attached ? rec->attached->rb : nullptr;
    return c.attachedRigidbody();
}
} // namespace

// Calls `call` on every enabled component of the receiver's object and then, if the attached body
// sits on another object, of that object too. `receiverId` finds the body the fixtures were bound
// to, which is preferred over a fresh hierarchy lookup.
template <typename F>
void ContactTracker::Deliver(Collider& receiver, uint32_t receiverId, const Pair& pair, const char* what, F&& call) {
    GameObject* objects[2] = {receiver.gameObject(), nullptr};
    Rigidbody2D* rb = AttachedBody(world_, receiverId, receiver);
    if (rb && rb->gameObject() != objects[0]) objects[1] = rb->gameObject();
    for (GameObject* go : objects) {
        if (!go) continue;
        // A snapshot: handlers may add or remove components.
        size_t start = scratch_.size();
        // Entries are added at the end of the shared scratch_ and trimmed back to `start`, so any
        // already there are left alone. Each is a reference that Get turns into null once its
        // component is gone.
        for (auto& c : go->components()) scratch_.emplace_back(c.get());
        for (size_t i = start; i < scratch_.size(); ++i) {
            if (!pair.a || !pair.b) break; // a handler freed one side: nothing more to say about it
            Component* c = scratch_[i].Get();
            // Checked before every call, since an earlier handler may have disabled the component,
            // deactivated the object or queued it for destruction.
            if (!c || !c->enabled() || go->IsDestroyQueued() || !go->activeInHierarchy()) continue;
            // A throwing handler is logged and the remaining components still get their callback.
            try {
                call(*c);
            } catch (const std::exception& e) {
                Log::Error("Exception in {0}.{1}: {2}", c->TypeName().empty() ? std::string("component") : c->TypeName(),
                           what, e.what());
            } catch (...) {
                Log::Error("Unknown exception in {0}.", what);
            }
        }
        scratch_.resize(start);
        if (!pair.a || !pair.b) return;
    }
}

void ContactTracker::Dispatch(Pair& pair, Phase phase) {
    if (!pair.a || !pair.b) return; // dropped: a side was freed
    const char* what = CallbackName(pair.trigger, static_cast<int>(phase));
    if (!pair.trigger) {
        DispatchCollision(pair, phase, true);
        DispatchCollision(pair, phase, false);
        return;
    }
    // Side a hears first; its handlers may free a collider, hence the test before side b is
    // served.
    for (bool toA : {true, false}) {
        if (!pair.a || !pair.b) return;
        Collider& self = toA ? *pair.a : *pair.b;
        Collider& other = toA ? *pair.b : *pair.a;
        Deliver(self, toA ? pair.idA : pair.idB, pair, what, [&](Component& c) {
            switch (phase) {
            case Phase::Enter:
                c.OnTriggerEnter(other);
                break;
            case Phase::Stay:
                c.OnTriggerStay(other);
                break;
            case Phase::Exit:
                c.OnTriggerExit(other);
                break;
            }
        });
    }
}

void ContactTracker::DispatchCollision(Pair& pair, Phase phase, bool toA) {
    if (!pair.a || !pair.b) return;
    Collider& self = toA ? *pair.a : *pair.b;
    Collider& other = toA ? *pair.b : *pair.a;
    uint32_t selfId = toA ? pair.idA : pair.idB;
    uint32_t otherId = toA ? pair.idB : pair.idA;

    Collision collision;
    collision.collider = &other;
    collision.gameObject = other.gameObject();
    collision.rigidbody = AttachedBody(world_, otherId, other);
    // Stored normals point from a towards b; each side gets them pointing at itself.
    float sign = toA ? -1.0f : 1.0f;
    if (phase != Phase::Exit) {
        // A contact that ended within the step has no current points, so Enter falls back to those
        // recorded when it began.
        const auto& points = (phase == Phase::Enter && pair.points.empty()) ? pair.beginPoints : pair.points;
        collision.contacts.reserve(points.size());
        for (const ContactPoint2D& p : points) collision.contacts.push_back({p.point, p.normal * sign});
    }
    // Stored as a minus b and negated for side b: if a moves at (0, -4) onto a resting b, a sees
    // (0, -4) and b sees (0, 4).
    Vec2 relative = phase == Phase::Enter ? pair.beginVelocity
                                          : BodyVelocity(pair.idA, *pair.a) - BodyVelocity(pair.idB, *pair.b);
    collision.relativeVelocity = toA ? relative : -relative;

    const char* what = CallbackName(false, static_cast<int>(phase));
    // All components of this side receive the same Collision object, which lives only until this
    // function returns.
    Deliver(self, selfId, pair, what, [&](Component& c) {
        switch (phase) {
        case Phase::Enter:
            c.OnCollisionEnter(collision);
            break;
        case Phase::Stay:
            c.OnCollisionStay(collision);
            break;
        case Phase::Exit:
            c.OnCollisionExit(collision);
            break;
        }
    });
}

} // namespace engine::physics_detail
