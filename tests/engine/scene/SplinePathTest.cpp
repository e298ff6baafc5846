// A path on an object: evaluated in world space through the object's
// transform, and written in content in a points form or a knots form.

#include "support/EngineFixture.hpp"
#include "support/TempFolder.hpp"

#include "engine/content/Assets.hpp"
#include "engine/content/ComponentRegistry.hpp"
#include "engine/content/ContentLoader.hpp"
#include "engine/content/LoadSession.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/scene/SplinePath.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Compares each component on its own, since rotation and curve evaluation leave small rounding
// errors. A failure is reported at a line in this helper, so loops over cases add SCOPED_TRACE to
// tell which case it was.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SplinePathTest : public EngineFixture {
protected:
    // Sets the local transform, not the world one, so a parent's placement is added on top. The
    // points are in the object's local space, and a path with no points or one point is allowed.
    SplinePath* MakePath(std::vector<Vec3> points, Vec3 position = {}, float rotation = 0.0f,
                         Vec3 scale = Vec3::One(), GameObject* parent = nullptr) {
        auto* object = GameObject::Create("Path", parent);
        object->transform().SetLocalPosition(position);
        object->transform().SetLocalRotation(rotation);
        object->transform().SetLocalScale(scale);
        auto* path = object->AddComponent<SplinePath>();
        path->spline = Spline::FromPoints(points);
        return path;
    }
};

TEST_F(SplinePathTest, PositionsAndTangentsFollowTheObjectsTransform) {
    // Expected values are in world space: the points at t = 0, 0.5 and 1, the direction at 0.5 and
    // the whole length. In "turned", 90 degrees takes the local end (4, 0) to (0, 4), and the move
    // by (1, 1) puts it at (1, 5). "mirrored" flips the tangent but keeps a positive length, and
    // "stretched" triples the length while the tangent stays at length 1.
    struct Case {
        const char* name;
        Vec3 position;
        float rotation;
        Vec3 scale;
        Vec3 start, middle, end, tangent;
        float length;
    };
    // A straight path from (0, 0) to (4, 0) in local space.
    const Case cases[] = {
        {"identity", {}, 0.0f, Vec3::One(), {0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {1, 0, 0}, 4.0f},
        {"moved", {10, -2, 0}, 0.0f, Vec3::One(), {10, -2, 0}, {12, -2, 0}, {14, -2, 0}, {1, 0, 0}, 4.0f},
        {"turned", {1, 1, 0}, 90.0f, Vec3::One(), {1, 1, 0}, {1, 3, 0}, {1, 5, 0}, {0, 1, 0}, 4.0f},
        {"doubled", {}, 0.0f, {2, 2, 1}, {0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {1, 0, 0}, 8.0f},
        {"mirrored", {}, 0.0f, {-1, 1, 1}, {0, 0, 0}, {-2, 0, 0}, {-4, 0, 0}, {-1, 0, 0}, 4.0f},
        {"stretched", {}, 0.0f, {3, 1, 1}, {0, 0, 0}, {6, 0, 0}, {12, 0, 0}, {1, 0, 0}, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplinePath* path = MakePath({{0, 0, 0}, {4, 0, 0}}, c.position, c.rotation, c.scale);
        EXPECT_EQ(path->Count(), 2);
        ExpectNear(path->EvaluatePosition(0.0f), c.start);
        ExpectNear(path->EvaluatePosition(0.5f), c.middle);
        ExpectNear(path->EvaluatePosition(1.0f), c.end);
        ExpectNear(path->EvaluateTangent(0.5f), c.tangent);
        EXPECT_NEAR(path->GetLength(), c.length, 1e-3f);
    }
}

TEST_F(SplinePathTest, APathInsideAMovedParentIsReadWhereTheParentPutsIt) {
    auto* segment = GameObject::Create("Segment");
    SplinePath* path = MakePath({{0, 0, 0}, {0, 3, 0}}, {2, 0, 0}, 0.0f, Vec3::One(), segment);
    // The parent moves after the path was made, so a world position stored at creation would be
    // out of date. The start becomes 20 + 2 = 22 and 5 + 0 = 5, and the end is 3 higher; the
    // tangent ignores the move.
    segment->transform().SetPosition({20, 5, 0});
    ExpectNear(path->EvaluatePosition(0.0f), {22, 5, 0});
    ExpectNear(path->EvaluatePosition(1.0f), {22, 8, 0});
    ExpectNear(path->EvaluateTangent(0.0f), {0, 1, 0});
}

TEST_F(SplinePathTest, ACurvedPathStretchedOneWayIsMeasuredInTheWorld) {
    SplinePath* path = MakePath({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {}, 0.0f, {1, 2, 1});
    // The stretched arc measured finely, point by point.
    float fine = 0.0f;
    // The path starts at the origin, so the zero vector is its first point and the loop can begin
    // at i = 1.
    Vec3 previous{};
    for (int i = 1; i <= 4000; ++i) {
        Vec3 p = path->spline.EvaluatePosition(static_cast<float>(i) / 4000.0f);
        // Applies the object's (1, 2, 1) scale by hand to the local point, giving a reference
        // length that does not depend on the component's own measuring.
        p.y *= 2.0f;
        fine += (p - previous).Length();
        previous = p;
    }
    EXPECT_GT(fine, path->spline.GetLength() * 1.2f); // the stretch is not a plain factor
    EXPECT_NEAR(path->GetLength(), fine, 0.01f);
    // The tangent at the top of the arc stays level; on the way up it is steeper than locally.
    ExpectNear(path->EvaluateTangent(0.5f), {1, 0, 0}, 1e-3f);
    Vec3 local = path->spline.EvaluateTangent(0.2f);
    Vec3 stretched = path->EvaluateTangent(0.2f);
    // The scale doubles y and leaves x alone, so the slope doubles. Normalising divides both
    // components by the same number and cancels in the ratio, which is why the ratio is compared
    // and not the vectors.
    EXPECT_NEAR(stretched.y / stretched.x, 2.0f * local.y / local.x, 1e-3f);
}

TEST_F(SplinePathTest, AnEmptyOrSinglePointPathHasNoLengthAndNoDirection) {
    SplinePath* empty = MakePath({}, {3, 4, 0});
    EXPECT_EQ(empty->Count(), 0);
    EXPECT_FLOAT_EQ(empty->GetLength(), 0.0f);
    // With no points the path falls back to the object's own position.
    ExpectNear(empty->EvaluatePosition(0.5f), {3, 4, 0});
    ExpectNear(empty->EvaluateTangent(0.5f), {});
    SplinePath* single = MakePath({{1, 1, 0}}, {3, 4, 0});
    // A lone point is the answer at any t: local (1, 1) plus the object's (3, 4) gives (4, 5). The
    // tangent must be a plain zero vector, not the NaN that normalising a zero length could give.
    ExpectNear(single->EvaluatePosition(0.7f), {4, 5, 0});
    ExpectNear(single->EvaluateTangent(0.7f), {});
}

// ---- Content form -------------------------------------------------------------

class RecordingSession : public LoadSession {
public:
    // Keeps path and message in one string in the order they arrive, so tests can match both at
    // once and look at the first fault.
    void Report(const std::string& path, const std::string& message) override {
        faults.push_back(path + ": " + message);
    }
    // Runs the step at once instead of queueing it, so anything it reports is already in the list
    // when Read copies the faults.
    void Defer(std::function<void()> step) override { step(); }
    GameObject* FindObject(const std::string&, std::string& error) override {
        error = "no objects here";
        return nullptr;
    }
    bool ValidateOnly() const override { return false; }
    std::vector<std::string> faults;
};

// Decodes over a copy of start and returns that copy, so a caller can see whether a failed read
// changed anything. The reader's name "spline" is the root of the reported fault paths, and the
// caller's list is replaced, not added to.
Spline Read(const char* text, std::vector<std::string>& faults, Spline start = {}) {
    RecordingSession session;
    FieldReader reader(session, "spline");
    FieldCodec<Spline>::Read(ParseJson(text), start, reader);
    faults = session.faults;
    return start;
}

TEST(SplineFieldTest, PointsFormIsASmoothPathThroughThePoints) {
    std::vector<std::string> faults;
    Spline s = Read(R"({"points": [[0, 0], [2, 1.5], [4, 0, 1]]})", faults);
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
    ASSERT_EQ(s.Count(), 3);
    EXPECT_FALSE(s.Closed());
    // A point of two numbers gets z = 0, while the third point's explicit z of 1 is kept.
    EXPECT_EQ(s.Knots()[1].position, Vec3(2, 1.5f, 0));
    EXPECT_EQ(s.Knots()[2].position, Vec3(4, 0, 1));
    EXPECT_EQ(s.Knots()[1].tangentOut, -s.Knots()[1].tangentIn); // smooth through the middle point
    // Two zero tangents would also pass the mirror check above, so this proves that a real tangent
    // was worked out.
    EXPECT_NE(s.Knots()[1].tangentOut, Vec3{});
}

TEST(SplineFieldTest, KnotsFormKeepsTheHandlesGivenAndZeroForTheOthers) {
    std::vector<std::string> faults;
    // Mixes both ways to write a vector, a list and an object with x and y, and leaves out
    // different handles on each knot. Omitted ones must stay zero; the smoothing of the points
    // form is not applied here.
    Spline s = Read(R"({"closed": true, "knots": [{"position": [0, 0], "tangentOut": [1, 1]},
                                                  {"position": {"x": 4, "y": 0}, "tangentIn": [-1, 1]},
                                                  {"position": [2, -2]}]})",
                    faults);
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
    ASSERT_EQ(s.Count(), 3);
    EXPECT_TRUE(s.Closed());
    EXPECT_EQ(s.Knots()[0].tangentOut, Vec3(1, 1, 0));
    EXPECT_EQ(s.Knots()[0].tangentIn, Vec3{});
    EXPECT_EQ(s.Knots()[1].position, Vec3(4, 0, 0));
    EXPECT_EQ(s.Knots()[1].tangentIn, Vec3(-1, 1, 0));
    EXPECT_EQ(s.Knots()[2].tangentOut, Vec3{});
}

TEST(SplineFieldTest, FaultsAreReportedAtTheirPathAndLeaveThePathAsItWas) {
    struct Case {
        const char* json;
        const char* fault;
    };
    const Case cases[] = {
        {R"({"pionts": [[0, 0], [1, 0]]})", "spline.pionts: unknown field \"pionts\" of Spline"},
        {R"({"points": [[0, 0]], "knots": []})", "spline: a path has \"points\" or \"knots\", not both"},
        {R"({"points": [[0, 0], "up"]})", "spline.points[1]: expected [x, y, z], got string \"up\""},
        {R"({"knots": [{"position": [0, 0]}, {"tangentIn": [1, 0]}]})", "spline.knots[1]: a knot needs a \"position\""},
        {R"({"knots": [{"position": [0, 0], "handle": [1, 0]}]})",
         "spline.knots[0].handle: unknown field \"handle\" of a spline knot"},
        {R"({"knots": {"position": [0, 0]}})", "spline.knots: expected a list of knots, got object"},
        {R"([[0, 0], [1, 0]])", "spline: expected a path {\"points\": [...]} or {\"knots\": [...]}, got array"},
        {R"({"closed": "yes", "points": [[0, 0], [1, 0]]})", "spline.closed"},
    };
    // Differs from a default Spline, so a read that cleared the value before failing would be
    // noticed.
    const Spline before = Spline::FromPoints({{9, 9, 0}, {10, 9, 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> faults;
        Spline s = Read(c.json, faults, before);
        // Stops this test before faults[0] is read from an empty list.
        ASSERT_FALSE(faults.empty());
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
        // Reading is all or nothing for the knots: the case with a bad "closed" also holds two
        // valid points, and even those must not be taken over.
        EXPECT_EQ(s.Knots(), before.Knots());
    }
}

TEST(SplineFieldTest, WrittenFormReadsBackToTheSamePath) {
    // Closed, with uneven handles on the first knot: zero coming in and (1, 2) going out. A points
    // form would work out its own smooth handles, so only writing the knots can bring these back.
    Spline original(std::vector<SplineKnot>{{{0, 0, 0}, {}, {1, 2, 0}}, {{3, 1, 0}, {-1, 0, 0}, {1, 0, 0}}}, true);
    JsonValue written = FieldCodec<Spline>::Write(original);
    std::vector<std::string> faults;
    // The temporary string from DumpJson lives until the end of this full expression, so the
    // pointer stays valid throughout Read.
    Spline back = Read(DumpJson(written).c_str(), faults);
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
    EXPECT_EQ(back.Knots(), original.Knots());
    EXPECT_TRUE(back.Closed());
}

// ---- In a template file -------------------------------------------------------

class SplinePathContentTest : public EngineFixture {
protected:
    // Both folders must exist before Write is used, because opening an ofstream does not create
    // directories. The base fixture and the members below are ready by the time this body runs.
    SplinePathContentTest() {
        std::filesystem::create_directories(root / "assets");
        std::filesystem::create_directories(root / "content" / "templates");
        Assets::SetRoots(root / "assets", root / "content");
    }
    // The roots are static state and would outlive this fixture, so they are reset for the tests
    // that follow.
    ~SplinePathContentTest() override { Assets::SetRoots({}, {}); }
    void Write(const std::string& relative, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a loader opens it.
        std::ofstream(root / "content" / relative) << text;
    }
    // Must stay declared before root: members are initialised in declaration order, and root is
    // read from folder.
    const TempFolder folder{"splinepath"};
    const std::filesystem::path root = folder.path();
};

TEST_F(SplinePathContentTest, ATemplateCarriesItsPathAndEachCopyReadsItWhereItStands) {
    // Checks the registration first, so an unregistered type fails here and not as a confusing
    // load error further on.
    ASSERT_NE(ComponentRegistry::Instance().FindComponent("SplinePath"), nullptr);
    Write("templates/Arc.template.json", R"({
        "name": "Arc",
        "children": [{"name": "Path", "position": [1, 0],
                      "components": [{"type": "SplinePath", "spline": {"points": [[0, 0], [2, 2], [4, 0]]}}]}]
    })");
    EXPECT_TRUE(ContentLoader::Validate(root / "content", "templates/Arc.template.json").empty());
    TemplateRef arc = Assets::Load<Template>("templates/Arc");
    ASSERT_TRUE(arc);
    GameObject* copy = Instantiate(*arc, Vec3(10, 3, 0));
    auto* path = copy->FindChild("Path")->GetComponent<SplinePath>();
    ASSERT_TRUE(path);
    EXPECT_EQ(path->Count(), 3);
    // The copy stands at (10, 3) and its child at (1, 0), so local (0, 0) lands at (11, 3), the
    // middle point (2, 2) at (13, 5) and the end (4, 0) at (15, 3).
    ExpectNear(path->EvaluatePosition(0.0f), {11, 3, 0});
    ExpectNear(path->EvaluatePosition(0.5f), {13, 5, 0});
    ExpectNear(path->EvaluatePosition(1.0f), {15, 3, 0});
}

TEST_F(SplinePathContentTest, AMisspeltPathIsAFaultOfTheFile) {
    Write("templates/Bad.template.json",
          R"({"components": [{"type": "SplinePath", "spline": {"point": [[0, 0], [1, 0]]}}]})");
    auto faults = ContentLoader::Validate(root / "content", "templates/Bad.template.json");
    // One misspelling gives one fault: the lack of "points" is not reported as well, and neither
    // is the template's lack of a name.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].ToString().find("components[0].spline.point: unknown field \"point\" of Spline"),
              std::string::npos)
        << faults[0].ToString();
}

} // namespace
