// The registry: names, fields with their types and defaults, bases, and one
// registration per name.

#include "ContentFixture.hpp"
#include "ContentTestTypes.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"

using namespace engine;
using namespace contenttest;

namespace {

// Checks the component registry by looking types up by name, by C++ type and by live component,
// and by registering types while a test runs. Most of the types are registered in
// ContentTestTypes.cpp; LateComponent is added here. The registry is one shared instance, so a
// registration made in one test stays in place for later ones in the same process.
class ComponentRegistryTest : public ContentFixture {};

// Has no registration at file scope, so its name stays free until the runtime test below takes it.
struct LateComponent : Component {
    int hits = 0;
};

TEST_F(ComponentRegistryTest, FieldsCarryTheirTypeAndTheDefaultOfANewComponent) {
    const ComponentRegistry& r = ComponentRegistry::Instance();
    const ComponentInfo* player = r.FindComponent("TestPlayer");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->type, std::type_index(typeid(TestPlayer)));
    struct Expect {
        const char* field;
        const char* type;
    };
    // Type names are built from the C++ member type: std::vector<bool> gives "list of bool", a
    // shared pointer to a TestSkin gives plain "TestSkin", and a Ref keeps its target type in
    // brackets.
    const Expect types[] = {
        {"maxForce", "float"},
        {"maxJumps", "int"},
        {"hasPrediction", "bool"},
        {"weight", "double"},
        {"ignoreTag", "text"},
        {"lineColor", "Color"},
        {"offset", "Vec3"},
        {"jumpCurve", "Curve"},
        {"mode", "enum TestMode"},
        {"flags", "list of bool"},
        {"staticGameCamera", "Ref<TestCamera>"},
        {"deathChamber", "Ref<GameObject>"},
        {"playerGetSkin", "TestSkin"},
        {"rdskin", "list of TestSkin"},
        {"ghost", "Template"},
        {"rule", "TestRule"},
        {"onClick", "list of Action"},
    };
    for (const auto& e : types) {
        const FieldInfo* f = r.FindField(*player, e.field);
        ASSERT_TRUE(f) << e.field;
        EXPECT_EQ(f->typeName(), e.type) << e.field;
    }
    // Defaults are in the form content files use: Color::Red() becomes [1, 0, 0, 1], an enum its
    // name and an unset Ref null. The inline record TestRule becomes an object holding its own
    // defaults.
    JsonValue defaults = r.Defaults(*player);
    EXPECT_EQ(defaults["maxForce"], 500);
    EXPECT_EQ(defaults["ignoreTag"], "IgnoreElement");
    EXPECT_EQ(defaults["lineColor"], JsonValue::parse("[1, 0, 0, 1]"));
    EXPECT_EQ(defaults["mode"], "Walk");
    EXPECT_EQ(defaults["weight"], 1.25);
    EXPECT_TRUE(defaults["staticGameCamera"].is_null());
    EXPECT_EQ(defaults["rule"], JsonValue::parse(R"({"weight": 1, "where": null})"));
    EXPECT_FALSE(r.FindField(*player, "restarts")); // not registered: not content
}

TEST_F(ComponentRegistryTest, DerivedTypeHasItsBasesFieldsAndActionsLookUpByType) {
    const ComponentRegistry& r = ComponentRegistry::Instance();
    const ComponentInfo* fast = r.FindComponent("TestFastMover");
    ASSERT_TRUE(fast);
    std::vector<std::string> names;
    for (const auto& f : r.Fields(*fast)) names.push_back(f.name);
    // The comparison includes order: the three fields of TestMover come first, as registered
    // there, then the derived type's own boost.
    EXPECT_EQ(names, (std::vector<std::string>{"speed", "target", "path", "boost"}));
    EXPECT_EQ(r.Defaults(*fast)["speed"], 1.5);
    EXPECT_EQ(r.FindComponent(std::type_index(typeid(TestMover)))->name, "TestMover");

    GameObject* o = GameObject::Create("O");
    auto* mover = o->AddComponent<TestFastMover>();
    EXPECT_EQ(r.TypeOf(*mover), fast);
    // TestFastMover declares no type name macro of its own and inherits TestMover's, yet it must
    // answer with the derived name.
    EXPECT_EQ(mover->TypeName(), "TestFastMover");
}

TEST_F(ComponentRegistryTest, RuntimeRegistrationAndASecondUseOfANameIsRefused) {
    ComponentRegistry& r = ComponentRegistry::Instance();
    // Registers only once per process. When the tests are repeated the name is already there, and
    // a second registration would be refused with an error.
    if (!r.FindComponent("LateComponent")) {
        r.RegisterComponent<LateComponent>("LateComponent", [](ComponentDescriptor<LateComponent>& d) {
            d.Field("hits", &LateComponent::hits);
        });
    }
    ASSERT_TRUE(r.FindComponent("LateComponent"));
    EXPECT_EQ(r.FindComponent("LateComponent")->type, std::type_index(typeid(LateComponent)));

    // The name is taken by another type: the call logs an error and the first registration stays.
    r.RegisterComponent<TestCamera>("LateComponent", nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Component type name \"LateComponent\" is registered twice"));
    EXPECT_EQ(r.FindComponent("LateComponent")->type, std::type_index(typeid(LateComponent)));
    // Both refusals contain "is registered twice", so the first message must go before the second
    // is looked for. This time the name is new but the type is not: TestCamera is already
    // registered under its own name.
    log.Clear();
    r.RegisterComponent<TestCamera>("AnotherCamera", nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is registered twice"));
    EXPECT_FALSE(r.FindComponent("AnotherCamera"));
}

TEST_F(ComponentRegistryTest, UnqualifiedNames) {
    EXPECT_EQ(content_detail::UnqualifiedName("game::PlayerMovement"), "PlayerMovement");
    // What follows the last "::" is kept, so a leading "::" and nested namespaces both drop away.
    EXPECT_EQ(content_detail::UnqualifiedName("::a::b::C"), "C");
    EXPECT_EQ(content_detail::UnqualifiedName("Plain"), "Plain");
}

} // namespace
