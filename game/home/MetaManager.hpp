#pragma once
// The frog's home page: its two layouts (main, and decorate, in which the
// decoration grid takes presses), the frog held still while the player
// decorates, the home camera's place, the home door kept shut while the page is
// open, the buttons locked for a few frames after a layout change, and the
// name and description of the decoration being dragged.
//
// The store screens open and close the page. Closing it always leaves the
// decorate layout and lets the frog go, so a page closed while decorating never
// keeps the frog held.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/store/HomePage.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class GridManager;
class Iteminfo;
class PlayerMovement;
class StoreManager;

/// One placed decoration as the run report shows it.
struct PlacedDecorationReport {
    std::string item;
    int x = 0;
    int y = 0;
    bool flip = false;
    int child = 0;
};

/// The home page as the run report shows it.
struct HomeReportValues {
    bool open = false;
    int layout = 0;
    bool decorate = false;
    std::vector<PlacedDecorationReport> placed;
    /// Decoration id to free copies, for every decoration owned; none without a profile hub.
    std::optional<std::map<int, int>> available;
};

class MetaManager : public HomePage {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// The page is open (SetPageOpen).
    bool isInMainPageForCustomization = false;
    /// 0 main layout, 1 decorate layout.
    int metaInterfaceLayout = 0;
    bool isDecorativeModeOn = false;
    engine::Ref<engine::GameObject> metaInterface;
    engine::Ref<engine::GameObject> metaMainInterface;
    engine::Ref<engine::GameObject> metaDecorateInterface;
    std::vector<engine::Ref<engine::Button>> delayButtonInteraction;
    /// Frames with the page open since the last layout change.
    float buffertimer = 0.0f;
    engine::Ref<engine::Camera> metaCamera;
    float position_for_camera_default = -1.514002f;
    float position_for_camera_in_store = -0.044f;
    engine::Ref<StoreManager> storeManager;
    engine::Ref<PlayerMovement> playerMovement;
    engine::Ref<GridManager> grid;
    engine::Ref<engine::GameObject> colliderToPreventAccidentalPlayerEscape;
    engine::Ref<engine::Text> decorationItemInfo;
    /// The home door.
    engine::Ref<engine::SpriteRenderer> player_home_door;
    /// The door's two looks.
    std::shared_ptr<const engine::Sprite> open_door;
    std::shared_ptr<const engine::Sprite> closed_door;

    void Awake() override;
    void Update() override;

    /// Locks the delayed buttons and switches to layout `i` on the next frame.
    void ChangeMetaLayout(int i);
    /// The decoration's name, a line break and its description.
    void ChangeItemDescription(const Iteminfo& item);
    /// Shows the closed door.
    void ShutTheDoor();
    /// Shows the open door.
    void OpenTheDoor();
    /// The home camera and the page's interface, shown or hidden with the page.
    void SetPageOpen(bool open) override;

    /// The scene's home page; none without a MetaManager.
    static std::optional<HomeReportValues> ReadReportValues();

private:
    /// The page was open on the previous frame.
    bool wasOpen_ = false;
};

} // namespace game
