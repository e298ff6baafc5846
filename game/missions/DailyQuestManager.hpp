/*
 * Declares a component with one reference to a panel and one method that activates it; it holds no
 * other state.
 */
#pragma once
// Opens the quest panel.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace game {

class DailyQuestManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    engine::Ref<engine::GameObject> mainQuestPanel;

    void OpenQuestPanel();
};

} // namespace game
