#pragma once
// The frog's home page as the store screens see it: the player page's way in
// and out opens and closes it without a reload. The home sits above the store,
// so the store's reference is to this face, which the home page takes on. It
// is a component because the scene binds the reference.

#include "engine/core/Component.hpp"

namespace game {

class HomePage : public engine::Component {
public:
    /// Shows or hides the page with its camera.
    virtual void SetPageOpen(bool open) = 0;
};

} // namespace game
