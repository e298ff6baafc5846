/*
 * Two arrow actions step an index that wraps between 0 and maxPageIndex, and a private method
 * redraws pages and dots from it.
 */
#pragma once
// The featured page's carousel of bundle pages with its page dots.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"

#include <memory>
#include <vector>

namespace game {

class FeatureStorePage : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    engine::Ref<engine::GameObject> bundle_welcome_2025;
    engine::Ref<engine::GameObject> bundle_supreme_currency;
    engine::Ref<engine::GameObject> bundle_furniture_pack_01;
    int currentPage = 0;
    // Inclusive upper end of the wrap: at 1 the arrows go 0, 1, 0.
    int maxPageIndex = 1;
    /// The three page dots.
    std::vector<engine::Ref<engine::Image>> pageVisual;
    // Goes on the shown page's dot, while notcurrent goes on the others.
    std::shared_ptr<const engine::Sprite> current;
    std::shared_ptr<const engine::Sprite> notcurrent;

    void Start() override;
    void LeftArrow();
    void RightArrow();

private:
    void ShowPage();
};

} // namespace game
