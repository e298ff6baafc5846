/*
 * Turns a UI string into text draw commands. Drawing and size queries both go through LayoutFor,
 * which keeps one finished layout and recomputes it when the text's measures or the box differ
 * from the stored key. CollectDraws then maps each run's position through the transform into the
 * draw target. The single cache slot is shared, so a reference returned by Layout sees its
 * contents replaced by a later query with another key.
 */
#include "engine/ui/Text.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

std::vector<TextSpan> Text::Spans() const {
    return richText ? RichText::Parse(text, fontSize) : RichText::Plain(text, fontSize);
}

// Spans and fontFace read the live fields rather than the key, so build the key from the current
// Measures. Overriding its text, font, fontSize or richText would store a layout under a key that
// does not describe it.
const TextLayoutResult& Text::LayoutFor(const Key& key) {
    if (!cached_ || !(key == key_)) {
        TextLayoutSettings settings;
        settings.size = key.size;
        settings.alignment = key.measures.alignment;
        settings.wrap = key.measures.wrap;
        settings.lineSpacing = key.measures.lineSpacing;
        layout_ = TextLayout::Layout(Spans(), *fontFace().font, settings);
        key_ = key;
        cached_ = true;
    }
    return layout_;
}

const TextLayoutResult& Text::Layout() {
    const RectTransform* rt = rectTransform();
    Vec2 size = rt ? rt->rect().size() : Vec2{};
    return LayoutFor(Key{Measures(), size});
}

float Text::preferredWidth() {
    // Unwrapped: the box width does not matter, so lay out in a zero box.
    Key key{Measures(), {}};
    // Alignment cannot affect the width, so fixing it lets the cached entry survive an alignment
    // change.
    key.measures.alignment = TextAnchor::UpperLeft;
    key.measures.wrap = HorizontalWrapMode::Overflow;
    return LayoutFor(key).width;
}

float Text::preferredHeight() { return Layout().height; }

// A field added to Measured must be compared here too, or its changes go unnoticed.
bool Text::ChangedSince(Measured& seen) const {
    // Field by field, so the poll of every frame copies nothing while nothing changed.
    if (seen.text == text && seen.font == font && seen.fontSize == fontSize && seen.alignment == alignment &&
        seen.richText == richText && seen.lineSpacing == lineSpacing && seen.wrap == horizontalOverflow)
        return false;
    seen = Measures();
    return true;
}

void Text::CollectDraws(const UIDrawContext& ctx, std::vector<DrawCommandData>& out) {
    const RectTransform* rt = rectTransform();
    Color c = DrawColor(ctx);
    if (!rt || text.empty() || c.a <= 0.0f) return;
    const TextLayoutResult& layout = Layout();
    Rect r = rt->rect();
    const Transform& t = transform();
    Vec2 origin = ctx.ToTarget(t.TransformPoint({r.x, r.y, 0.0f}));
    // The distance one local unit along x covers in the target, whichever way that axis points; a
    // mapping that doubles sizes gives 2.
    float scale = (ctx.ToTarget(t.TransformPoint({r.x + 1.0f, r.y, 0.0f})) - origin).Length();
    const std::string& file = fontFace().file;
    for (const TextRun& run : layout.runs) {
        if (run.text.empty()) continue;
        TextDraw d;
        d.space = ctx.space;
        d.text = run.text;
        d.fontPath = file;
        d.pixelSize = run.pixelSize;
        d.color = c;
        d.position = ctx.ToTarget(t.TransformPoint({r.x + run.position.x, r.y + run.position.y, 0.0f}));
        d.scale = scale;
        d.clip = ctx.clip;
        out.emplace_back(std::move(d));
    }
}

} // namespace engine


DAYLILY_COMPONENT(engine::Text) {
    d.Field("color", &engine::Graphic::color);
    d.Field("raycastTarget", &engine::Graphic::raycastTarget);
    d.Field("text", &engine::Text::text);
    d.Field("font", &engine::Text::font);
    d.Field("fontSize", &engine::Text::fontSize);
    d.Field("alignment", &engine::Text::alignment);
    d.Field("richText", &engine::Text::richText);
    d.Field("lineSpacing", &engine::Text::lineSpacing);
    d.Field("horizontalOverflow", &engine::Text::horizontalOverflow);
}
