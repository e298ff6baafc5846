#pragma once
// The home room's layout as one record, saved in the player's cloud data under
// "gridDecorations" (the save button) and read once at start-up by the profile
// hub; the same record can go to and come from a local file.
//
// A read that failed is not an empty room: after one, the room stays as it is
// and the cloud save refuses to run, so the stored layout is never replaced by
// less. The stock's used counts follow the room that was loaded, so the layout
// and the counts can never disagree.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"
#include "game/home/DecorationSaveData.hpp"
#include "game/profile/RoomLayout.hpp"

#include <filesystem>
#include <string>

namespace game {

class GridManager;

class GridSaveLoadManager : public RoomLayout {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    static constexpr const char* CloudKey = "gridDecorations";

    enum class LayoutLoad { NotLoaded, Loaded, Failed };

    engine::Ref<GridManager> gridManager;
    /// The local file's name in the app's data folder.
    std::string saveFileName = "decorationsSave.json";

    /// Reads the stored layout and rebuilds the room from it (never raises).
    engine::Task<void> LoadDecorationsFromCloud() override;
    /// The save button: starts SaveDecorationsToCloud and returns.
    void SaveDecorationsToCloudOnButtonPress();
    /// Stores the room's layout; refused until a layout was read in this scene.
    engine::Task<void> SaveDecorationsToCloud();
    /// Writes the layout to the local file.
    void SaveDecorations();
    /// Rebuilds the room from the local file.
    void LoadDecorations();

    DecorationSaveData GenerateSaveData() const;
    /// Places one saved entry; skipped when its template is unknown or its
    /// cells lie outside the room or on another decoration.
    void PlaceDecoration(const DecorationData& data);

    /// The layout of a grid's placed items.
    static DecorationSaveData Describe(const GridManager& grid);
    LayoutLoad layoutLoad() const { return layoutLoad_; }
    std::filesystem::path SaveFilePath() const;

private:
    void ApplyLayout(const DecorationSaveData& data);
    /// The stock's used counts become what stands in the room (never more than owned).
    void CountPlacedAsUsed();

    LayoutLoad layoutLoad_ = LayoutLoad::NotLoaded;
};

} // namespace game
