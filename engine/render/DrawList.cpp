/*
 * Collects one frame's camera passes and draw commands and hands them out in drawing order. The
 * Add functions fill a DrawKey and number each command, DrawsBefore compares two keys, and Sorted
 * applies it to the whole list. Cameras must be added before AddWorldForEachCamera is called, as
 * it walks the passes known at that moment.
 */
#include "engine/render/DrawList.hpp"

#include <algorithm>

namespace engine {

void DrawList::Clear() {
    cameras_.clear();
    commands_.clear();
    nextSequence_ = 0;
}

int DrawList::AddCamera(const CameraView& view) {
    cameras_.push_back(view);
    return static_cast<int>(cameras_.size()) - 1;
}

void DrawList::Add(DrawKey key, DrawCommandData data) {
    // Overwrites any sequence the caller put in the key.
    key.sequence = nextSequence_++;
    commands_.push_back(DrawCommand{key, std::move(data)});
}

void DrawList::AddWorld(int camera, int layer, int order, float depth, DrawCommandData data) {
    DrawKey key;
    key.stage = DrawStage::World;
    key.camera = camera;
    key.layer = layer;
    key.order = order;
    key.depth = depth;
    Add(key, std::move(data));
}

void DrawList::AddWorldForEachCamera(int objectLayer, int layer, int order, float worldZ,
                                     const DrawCommandData& data) {
    for (size_t i = 0; i < cameras_.size(); ++i) {
        const CameraView& view = cameras_[i];
        // Shifting by a negative count or by 32 and more is undefined, so such layers are seen by
        // no camera.
        if (objectLayer < 0 || objectLayer > 31) continue;
        if ((static_cast<unsigned>(view.cullingMask) & (1u << objectLayer)) == 0) continue;
        // World z 0 seen from a camera at z -10 gives depth 10.
        AddWorld(static_cast<int>(i), layer, order, worldZ - view.z, data);
    }
}

void DrawList::AddOverlay(int canvasOrder, int order, DrawCommandData data) {
    DrawKey key;
    key.stage = DrawStage::Overlay;
    key.layer = canvasOrder;
    key.order = order;
    Add(key, std::move(data));
}

bool DrawsBefore(const DrawKey& a, const DrawKey& b) {
    if (a.stage != b.stage) return a.stage < b.stage;
    if (a.stage == DrawStage::World && a.camera != b.camera) return a.camera < b.camera;
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.stage == DrawStage::World && a.depth != b.depth) return a.depth > b.depth;
    // Numbers from Add are unique within a frame, so std::sort, which is not stable, still keeps
    // submission order on ties.
    return a.sequence < b.sequence;
}

std::vector<const DrawCommand*> DrawList::Sorted() const {
    std::vector<const DrawCommand*> out;
    out.reserve(commands_.size());
    // The pointers go into commands_, so they must not be used after the next Add or Clear.
    for (const DrawCommand& c : commands_) out.push_back(&c);
    std::sort(out.begin(), out.end(),
              [](const DrawCommand* a, const DrawCommand* b) { return DrawsBefore(a->key, b->key); });
    return out;
}

} // namespace engine
