#pragma once
// Shows or hides one object from a control: a button's click opens a panel or
// closes it. Content binds the actions ("Show", "Hide") like any other; the
// target is set in the scene (a template's "." is its root).

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class ShowHide : public Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    Ref<GameObject> target;

    void Show();
    void Hide();
};

} // namespace engine
