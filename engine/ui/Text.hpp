#pragma once
// A UI text: a string laid out in the element's rectangle with a font at a
// pixel size (canvas units), line feeds starting new lines and, in Wrap mode,
// long lines broken at spaces. With richText the <size> markup applies
// (RichText.hpp); without it every character shows as written, which is how
// text from outside (player names) must be shown.
//
// preferredWidth is the widest line without wrapping; preferredHeight is the
// height of all lines when wrapped at the current width.

#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/TextAnchor.hpp"
#include "engine/ui/TextLayout.hpp"

#include <string>

namespace engine {

class Text : public Graphic {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    Text() { color = Color::Black(); }

    std::string text;
    /// Font path (FontLibrary.hpp); empty: the default font.
    std::string font;
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;

    const FontFace& fontFace() const { return FontLibrary::Get(font); }
    /// The spans the text is made of (markup applied or not).
    std::vector<TextSpan> Spans() const;
    /// The layout in the current rectangle (cached until something changes).
    const TextLayoutResult& Layout();
    float preferredWidth();
    float preferredHeight();

    void CollectDraws(const UIDrawContext& ctx, std::vector<DrawCommandData>& out) override;

    /// What the text's measures depend on besides its rectangle, as last seen
    /// by someone who sizes a rectangle to them (ContentSizeFitter): the
    /// fields are plain, so a change is found by comparing.
    struct Measured {
        std::string text;
        std::string font;
        int fontSize = 0;
        TextAnchor alignment{};
        bool richText = false;
        float lineSpacing = 0.0f;
        HorizontalWrapMode wrap{};
        bool operator==(const Measured&) const = default;
    };
    /// True when a field differs from `seen`, which is then brought up to date.
    bool ChangedSince(Measured& seen) const;

private:
    /// What a layout depends on: the measures and the box laid out in.
    struct Key {
        Measured measures;
        Vec2 size;
        bool operator==(const Key&) const = default;
    };
    Measured Measures() const {
        return Measured{text, font, fontSize, alignment, richText, lineSpacing, horizontalOverflow};
    }
    const TextLayoutResult& LayoutFor(const Key& key);

    bool cached_ = false;
    Key key_;
    TextLayoutResult layout_;
};

} // namespace engine
