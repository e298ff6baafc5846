/*
 * Converts a Spline field to and from JSON. Read puts a CountingSession between its readers and
 * the caller's session, so a fault found at any depth is both passed on and counted, and the
 * output is assigned only while that count is zero. Write emits the knots form with all three
 * vectors of each knot, which Read accepts back.
 */
#include "engine/scene/SplineFieldCodec.hpp"

#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Passes faults on to the file's session and counts them, so a path with a
// faulty point or knot is left out whole instead of being read with a hole.
class CountingSession : public LoadSession {
public:
    // Keeps only a reference, so the wrapped session must outlive this object; Read meets that by
    // making it a local.
    explicit CountingSession(LoadSession& inner) : inner_(inner) {}
    void Report(const std::string& path, const std::string& message) override {
        ++faults;
        inner_.Report(path, message);
    }
    void Defer(std::function<void()> step) override { inner_.Defer(std::move(step)); }
    GameObject* FindObject(const std::string& objectPath, std::string& error) override {
        return inner_.FindObject(objectPath, error);
    }
    bool ValidateOnly() const override { return inner_.ValidateOnly(); }

    int faults = 0;

private:
    LoadSession& inner_;
};

// Reports every key of `json` not in `allowed`.
void KnownKeys(const JsonValue& json, std::initializer_list<const char*> allowed, const FieldReader& reader,
               const char* what) {
    for (auto it = json.begin(); it != json.end(); ++it) {
        bool known = false;
        for (const char* name : allowed) known = known || it.key() == name;
        // The error carries the key's own path, and the loop goes on, so several misspelt keys are
        // all named in one load.
        if (!known) reader.Field(it.key()).Error("unknown field \"" + it.key() + "\" of " + what);
    }
}

// Faulty entries are reported and skipped, so `out` may end up shorter than the list. The caller
// must look at the fault count before using it.
void ReadKnots(const JsonValue& list, std::vector<SplineKnot>& out, const FieldReader& reader) {
    if (!list.is_array()) {
        reader.Error("expected a list of knots, got " + content_detail::Describe(list));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const JsonValue& entry = list[i];
        FieldReader at = reader.Index(i);
        if (!entry.is_object()) {
            at.Error("expected a knot {\"position\": [x, y], ...}, got " + content_detail::Describe(entry));
            continue;
        }
        KnownKeys(entry, {"position", "tangentIn", "tangentOut"}, at, "a spline knot");
        if (!entry.contains("position")) {
            at.Error("a knot needs a \"position\"");
            continue;
        }
        SplineKnot knot;
        // The knot is added even when one of these vector reads reports a fault. That is harmless
        // because `at` reports through the counting session, and Read then discards the whole
        // list.
        FieldCodec<Vec3>::Read(entry["position"], knot.position, at.Field("position"));
        if (entry.contains("tangentIn")) FieldCodec<Vec3>::Read(entry["tangentIn"], knot.tangentIn, at.Field("tangentIn"));
        if (entry.contains("tangentOut"))
            FieldCodec<Vec3>::Read(entry["tangentOut"], knot.tangentOut, at.Field("tangentOut"));
        out.push_back(knot);
    }
}

} // namespace

void FieldCodec<Spline>::Read(const JsonValue& json, Spline& out, const FieldReader& outer) {
    // The new reader keeps the outer path, so messages name the same place as before, but
    // everything derived from it reports through the counter.
    CountingSession counting(outer.Session());
    const FieldReader reader(counting, outer.Path());
    if (!json.is_object()) {
        reader.Error("expected a path {\"points\": [...]} or {\"knots\": [...]}, got " +
                     content_detail::Describe(json));
        return;
    }
    // An unknown key does not end the read: the rest is still parsed to report its faults too, and
    // the count already prevents the assignment.
    KnownKeys(json, {"closed", "points", "knots"}, reader, "Spline");
    if (json.contains("points") && json.contains("knots")) {
        reader.Error("a path has \"points\" or \"knots\", not both");
        return;
    }
    bool closed = false;
    if (json.contains("closed")) FieldCodec<bool>::Read(json["closed"], closed, reader.Field("closed"));

    if (json.contains("knots")) {
        std::vector<SplineKnot> knots;
        ReadKnots(json["knots"], knots, reader.Field("knots"));
        // With three knots of which one lacks its position, `out` keeps its former value instead
        // of becoming a two-knot path.
        if (counting.faults == 0) out = Spline(std::move(knots), closed);
        return;
    }
    // With neither list present this stays empty without a fault, so {} reads as an open path
    // built from no points.
    std::vector<Vec3> points;
    if (json.contains("points")) FieldCodec<std::vector<Vec3>>::Read(json["points"], points, reader.Field("points"));
    if (counting.faults == 0) out = Spline::FromPoints(points, closed);
}

JsonValue FieldCodec<Spline>::Write(const Spline& value) {
    JsonValue json = JsonValue::object();
    json["closed"] = value.Closed();
    JsonValue knots = JsonValue::array();
    for (const SplineKnot& k : value.Knots()) {
        JsonValue knot = JsonValue::object();
        knot["position"] = FieldCodec<Vec3>::Write(k.position);
        knot["tangentIn"] = FieldCodec<Vec3>::Write(k.tangentIn);
        knot["tangentOut"] = FieldCodec<Vec3>::Write(k.tangentOut);
        knots.push_back(std::move(knot));
    }
    json["knots"] = std::move(knots);
    return json;
}

} // namespace engine
