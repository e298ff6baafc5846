/*
 * Checks the property store of Material, how sprite renderers share or copy materials, and how
 * material files are loaded and refused. Materials are held by shared_ptr, so comparing two of
 * them asks whether they are the same object, not whether their values match. The loading tests
 * write JSON into the fixture's private assets folder first and then ask RenderAssets for it by
 * path without the extension.
 */
#include "RenderFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace engine;

using MaterialTest = RenderFixture;

TEST_F(MaterialTest, PropertiesByNameWithFallbacks) {
    Material m("Ghost", "Ghost/Mask");
    m.SetFloat("_MaskRadius", 0.5f);
    m.SetColor("_MaskColor", {0, 0, 0, 0.5f});
    m.SetVector("_PlayerPosition", Vec4(Vec3{1, 2, 3}, 0));
    EXPECT_FLOAT_EQ(m.GetFloat("_MaskRadius"), 0.5f);
    EXPECT_EQ(m.GetColor("_MaskColor"), Color(0, 0, 0, 0.5f));
    EXPECT_EQ(m.GetVector("_PlayerPosition"), Vec4(1, 2, 3, 0));
    EXPECT_FALSE(m.HasFloat("_HueShift"));
    EXPECT_FLOAT_EQ(m.GetFloat("_HueShift", 0.25f), 0.25f);
    // With no fallback argument, a colour that was not set reads as white.
    EXPECT_EQ(m.GetColor("_Tint"), Color::White());
    // Kinds are separate: a float of a name is not a colour of that name.
    EXPECT_FALSE(m.HasColor("_MaskRadius"));
}

TEST_F(MaterialTest, RendererMaterialIsAnOwnCopySharedMaterialIsNot) {
    auto shared = std::make_shared<Material>("Ghost", "Ghost/Mask");
    shared->SetFloat("_MaskRadius", 0.5f);
    auto* a = GameObject::Create("a")->AddComponent<SpriteRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<SpriteRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // A change to the shared material shows on both.
    b->sharedMaterial()->SetFloat("_HueShift", 0.3f);
    EXPECT_FLOAT_EQ(a->sharedMaterial()->GetFloat("_HueShift"), 0.3f);

    // material() copies once; later calls return the same copy; the shared one is untouched.
    auto own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own);
    // After the copy, sharedMaterial() on this renderer returns the copy as well, so code that
    // still needs the original must hold its own pointer, as the test does with `shared`.
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_TRUE(a->hasOwnMaterial());
    EXPECT_EQ(own->name(), "Ghost (Instance)");
    EXPECT_EQ(own->shader(), "Ghost/Mask");
    own->SetFloat("_MaskRadius", 2.0f);
    // The radius was 0.5 when copied; writing 2.0 to the copy must not reach the original or the
    // renderer that still uses it.
    EXPECT_FLOAT_EQ(shared->GetFloat("_MaskRadius"), 0.5f);
    EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_MaskRadius"), 0.5f);

    // A renderer with no material gets a default one of its own.
    auto* c = GameObject::Create("c")->AddComponent<SpriteRenderer>();
    ASSERT_TRUE(c->material());
    EXPECT_EQ(c->material()->shader(), "Sprites/Default");
    // Setting a material makes it the renderer's own: no further copy.
    c->SetMaterial(shared);
    EXPECT_EQ(c->material(), shared);
}

TEST_F(MaterialTest, LoadsFromFileSharedWhileHeldFreshOnceReleased) {
    WriteAsset("Materials/Ghost.material.json", R"({"shader": "Ghost/Mask", "texture": "Sprites/Particles/dust",
        "floats": {"_MaskRadius": 0.5}, "colors": {"_MaskColor": [0, 0, 0, 0.5], "_Tint": [1, 0, 0]},
        "vectors": {"_PlayerPosition": [1, 2, 3]}})");
    auto m = RenderAssets::LoadMaterial("Materials/Ghost");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name(), "Ghost");
    EXPECT_EQ(m->shader(), "Ghost/Mask");
    EXPECT_EQ(m->mainTexture(), "Sprites/Particles/dust");
    EXPECT_FLOAT_EQ(m->GetFloat("_MaskRadius"), 0.5f);
    // The file gives three numbers for this colour; the missing alpha becomes 1.
    EXPECT_EQ(m->GetColor("_Tint"), Color(1, 0, 0, 1));
    EXPECT_EQ(m->GetVector("_PlayerPosition"), Vec4(1, 2, 3, 0));

    // This value is not in the file, so it tells the loaded object apart from one read again.
    m->SetFloat("_HueShift", 0.7f);
    EXPECT_EQ(RenderAssets::LoadMaterial("Materials/Ghost"), m); // the shared asset
    // Drops the last reference the test holds. The cache must not keep the material alive by
    // itself, or the next load would still carry _HueShift.
    m.reset();
    auto again = RenderAssets::LoadMaterial("Materials/Ghost");
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->HasFloat("_HueShift"));
}

TEST_F(MaterialTest, RejectsBadMaterialFiles) {
    // One faulty file and the path of the faulty field, which the error text must contain. The
    // colour has two components and the vector five, so both too few and too many are covered.
    struct Case {
        const char* json;
        const char* where;
    } cases[] = {
        {R"({"shader": 3})", "shader"},
        {R"({"texture": "../../etc/x"})", "texture"},
        {R"({"floats": {"_A": "x"}})", "floats._A"},
        {R"({"floats": [1]})", "floats"},
        {R"({"colors": {"_C": [1, 0]}})", "colors._C"},
        {R"({"vectors": {"_V": [1, 0, 0, 0, 0]}})", "vectors._V"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Material::Parse(c.json, "m", error)) << c.json;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.json << " gave: " << error;
    }
    EXPECT_FALSE(RenderAssets::LoadMaterial("Materials/missing"));
    EXPECT_FALSE(RenderAssets::LoadMaterial("Materials/missing"));
    // Two failed loads leave a single message, so a missing material asked for repeatedly does not
    // flood the log.
    EXPECT_EQ(log.Count("Material 'Materials/missing' not found"), 1);
}
