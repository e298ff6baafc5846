/*
 * Registers the test types under the names content files use, and supplies the loader for the text
 * asset type. Each macro body fills a descriptor d, tying a JSON key to a member pointer; the
 * field's type and default come from the member itself. Changing a key string therefore breaks the
 * fixtures that use it, while renaming a member only needs the pointer changed here.
 */
#include "ContentTestTypes.hpp"

#include "engine/content/Assets.hpp"
#include "engine/content/ComponentRegistry.hpp"

#include <fstream>
#include <sstream>

namespace {
// Reads the whole file and cuts the newlines at its end, so "cancel\n\n" gives "cancel"; other
// trailing characters stay. A file that cannot be opened gives null and fills error, while an
// empty file gives a texture with empty text.
std::shared_ptr<contenttest::TestTexture> LoadTestTexture(const engine::AssetSource& source, std::string& error) {
    std::ifstream in(source.file);
    if (!in) {
        error = source.displayName + ": cannot read";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto texture = std::make_shared<contenttest::TestTexture>();
    texture->text = text.str();
    while (!texture->text.empty() && texture->text.back() == '\n') texture->text.pop_back();
    return texture;
}
} // namespace

// The order here is the one in which a bad value's error lists the names: Walk, Leap, Swim.
DAYLILY_ENUM_NAMES(contenttest::TestMode, {"Walk", contenttest::TestMode::Walk},
                   {"Leap", contenttest::TestMode::Leap}, {"Swim", contenttest::TestMode::Swim})

DAYLILY_ASSET_TYPE(contenttest::TestTexture, "TestTexture", &LoadTestTexture, ".txt")

DAYLILY_ASSET_RECORD(contenttest::TestSkin) {
    d.Field("Id", &contenttest::TestSkin::Id);
    d.Field("idle", &contenttest::TestSkin::idle);
    d.Field("jump", &contenttest::TestSkin::jump);
}

DAYLILY_ASSET_RECORD(contenttest::TestTrail) {
    d.Field("Id", &contenttest::TestTrail::Id);
    d.Field("isUsingParticles", &contenttest::TestTrail::isUsingParticles);
}

DAYLILY_RECORD(contenttest::TestRule) {
    d.Field("weight", &contenttest::TestRule::weight);
    d.Field("where", &contenttest::TestRule::where);
}

DAYLILY_COMPONENT(contenttest::TestCamera) { d.Field("size", &contenttest::TestCamera::size); }

DAYLILY_COMPONENT(contenttest::TestMover) {
    d.Field("speed", &contenttest::TestMover::speed);
    d.Field("target", &contenttest::TestMover::target);
    d.Field("path", &contenttest::TestMover::path);
}

DAYLILY_COMPONENT(contenttest::TestFastMover) {
    // Comes before boost so that the inherited fields are listed first, as the registry test
    // expects.
    d.Base<contenttest::TestMover>();
    d.Field("boost", &contenttest::TestFastMover::boost);
}

DAYLILY_COMPONENT(contenttest::TestSegment) {
    using S = contenttest::TestSegment;
    d.Field("endPoint", &S::endPoint);
    d.Field("self", &S::self);
    d.Field("mover", &S::mover);
    d.Field("collection", &S::collection);
}

DAYLILY_COMPONENT(contenttest::TestPlayer) {
    using P = contenttest::TestPlayer;
    d.Field("maxForce", &P::maxForce);
    d.Field("maxJumps", &P::maxJumps);
    d.Field("hasPrediction", &P::hasPrediction);
    d.Field("weight", &P::weight);
    d.Field("lineColor", &P::lineColor);
    d.Field("jumpCurve", &P::jumpCurve);
    d.Field("lineColorGradient", &P::lineColorGradient);
    d.Field("offset", &P::offset);
    d.Field("aim", &P::aim);
    d.Field("mode", &P::mode);
    d.Field("numberedMode", &P::numberedMode);
    d.Field("flags", &P::flags);
    d.Field("counts", &P::counts);
    d.Field("staticGameCamera", &P::staticGameCamera);
    d.Field("deathChamber", &P::deathChamber);
    d.Field("playerGetSkin", &P::playerGetSkin);
    d.Field("rdskin", &P::rdskin);
    d.Field("cancelJumpSprite", &P::cancelJumpSprite);
    d.Field("rule", &P::rule);
    d.Field("rules", &P::rules);
    d.Field("ghost", &P::ghost);
    d.Field("onClick", &P::onClick);
    // A private member: it can be named here because the class contains DAYLILY_CONTENT_ACCESS.
    d.Field("ignoreTag", &P::ignoreTag);
    // Bindings and SendAction find methods by these names. The parameter decides the argument: Add
    // takes an int, so a binding to it without one is a fault.
    d.Action("Restart", &P::Restart);
    d.Action("Add", &P::Add);
    d.Action("Say", &P::Say);
}
