/*
 * Turns the items standing on the grid into one record and rebuilds the room from such a record,
 * through the cloud or a local file. A save runs from the grid through Describe to JSON text. A
 * load parses the text first and only then hands it to ApplyLayout, which empties the grid, places
 * the entries one by one and recounts the stock. The cloud save depends on layoutLoad_, which only
 * the cloud load sets, so that load has to succeed first. The local save and load neither read nor
 * change that state.
 */
#include "game/home/GridSaveLoadManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/util/Paths.hpp"
#include "game/profile/DecorationStock.hpp"
#include "game/profile/SaveGameManager.hpp"
#include "game/home/GridManager.hpp"
#include "game/home/Iteminfo.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace game {

namespace {

using engine::Log;

// Reduces a placed object's name to the name its template is looked up by when the layout is
// loaded: "Sofa(Clone) " becomes "Sofa". The search starts again after each erase, so repeated
// marks go too, and a name with nothing else left gives an empty string.
std::string TemplateNameOf(const std::string& objectName) {
    std::string name = objectName;
    static const std::string clone = "(Clone)";
    for (auto at = name.find(clone); at != std::string::npos; at = name.find(clone)) name.erase(at, clone.size());
    const auto first = name.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return {};
    const auto last = name.find_last_not_of(" \t\r\n\f\v");
    return name.substr(first, last - first + 1);
}

} // namespace

DecorationSaveData GridSaveLoadManager::Describe(const GridManager& grid) {
    DecorationSaveData data;
    // The grid holds one entry per covered cell, so the unique list is what keeps a two-cell item
    // from being saved twice.
    for (engine::GameObject* item : grid.GetUniquePlacedItems()) {
        const Iteminfo* info = item->GetComponent<Iteminfo>();
        if (!info) continue;
        // An item stands at the centre of its anchor cell, so its position gives back the anchor
        // that PlaceDecoration needs, not just one of the cells it covers.
        const GridCell cell = grid.GetGridPositionFromWorld(item->transform().position());
        DecorationData entry;
        entry.gridX = cell.x;
        entry.gridY = cell.y;
        entry.prefabName = TemplateNameOf(item->name());
        const engine::SpriteRenderer* sprite = item->GetComponent<engine::SpriteRenderer>();
        entry.flipX = sprite && sprite->flipX();
        // ActiveChildIndex gives -1 when no child is active; the record stores 0 then, and a
        // reload shows the first variant.
        if (info->SetCustomFlip && !info->childObjects.empty()) entry.activeChildIndex = std::max(0, info->ActiveChildIndex());
        data.decorations.push_back(std::move(entry));
    }
    return data;
}

DecorationSaveData GridSaveLoadManager::GenerateSaveData() const {
    const GridManager* grid = gridManager.Get();
    return grid ? Describe(*grid) : DecorationSaveData{};
}

engine::Task<void> GridSaveLoadManager::LoadDecorationsFromCloud() {
    // The component can be destroyed while the coroutine waits, so this handle is tested after the
    // wait, before a member is touched.
    engine::Ref<GridSaveLoadManager> self(this);
    SaveGameManager* store = SaveGameManager::Instance();
    if (!store) {
        Log::Error("The decorations cannot be loaded: the scene has no cloud save manager.");
        layoutLoad_ = LayoutLoad::Failed;
        co_return;
    }
    CloudLoadResult<std::string> result = co_await store->LoadDataChecked(CloudKey);
    if (!self) co_return; // the scene went while the store answered
    if (result.IsFailed()) {
        Log::Error("The decorations could not be read from the cloud; the room stays as it is and is not saved over.");
        layoutLoad_ = LayoutLoad::Failed;
        co_return;
    }
    // Having no stored record still counts as loaded; otherwise a player who never saved could not
    // store a first room.
    layoutLoad_ = LayoutLoad::Loaded;
    if (!result.IsPresent() || result.value.empty()) {
        Log::Warning("No decorations found in cloud.");
        // No layout is applied on this path, so the used counts are taken from whatever already
        // stands in the room.
        CountPlacedAsUsed();
        co_return;
    }
    std::optional<DecorationSaveData> data = DecorationSaveData::FromJson(result.value);
    if (!data) {
        Log::Error("The decorations stored in the cloud could not be read; the room stays as it is.");
        CountPlacedAsUsed();
        co_return;
    }
    ApplyLayout(*data);
}

void GridSaveLoadManager::SaveDecorationsToCloudOnButtonPress() {
    engine::FireAndForget(SaveDecorationsToCloud(), "Saving the decorations");
}

engine::Task<void> GridSaveLoadManager::SaveDecorationsToCloud() {
    // Both NotLoaded and Failed stop here. Loading the local file does not lift the refusal, since
    // it leaves layoutLoad_ alone.
    if (layoutLoad_ != LayoutLoad::Loaded) {
        Log::Error("The stored decorations were not loaded in this scene, so they are not saved over.");
        co_return;
    }
    // Built now: changes made while the store answers belong to the next save.
    const std::string text = GenerateSaveData().ToJson();
    SaveGameManager* store = SaveGameManager::Instance();
    if (!store) {
        Log::Error("The decorations cannot be saved: the scene has no cloud save manager.");
        co_return;
    }
    // The text lives in the coroutine for the whole wait, and no member is read after it, so
    // unlike the load this needs no handle to the component.
    const bool saved = co_await store->SaveDataChecked(CloudKey, text);
    if (saved) {
        Log::Info("Saved decorations to cloud.");
    } else {
        Log::Error("The decorations could not be saved to the cloud; the stored layout stays.");
    }
}

std::filesystem::path GridSaveLoadManager::SaveFilePath() const { return engine::Paths::DataDir() / saveFileName; }

void GridSaveLoadManager::SaveDecorations() {
    const std::filesystem::path path = SaveFilePath();
    const std::string text = GenerateSaveData().ToJson();
    // Written beside the file and moved over it, so a failed write never leaves half a layout.
    std::filesystem::path partial = path;
    // Appends to the file name without a separator: "decorationsSave.json" gives
    // "decorationsSave.json.partial" in the same folder.
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes what is still buffered, so a write error shows in the test below; left
        // to the destructor it would go unnoticed. On failure the previous layout file is
        // untouched.
        out.close();
        if (!out) {
            Log::Error("Could not write the decorations to " + partial.string());
            return;
        }
    }
    std::error_code ec;
    // Replaces an existing layout file. With the error code a failure is reported here instead of
    // thrown.
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        Log::Error("Could not write the decorations to " + path.string() + ": " + ec.message());
        return;
    }
    Log::Info("Saved decorations locally to " + path.string());
}

void GridSaveLoadManager::LoadDecorations() {
    const std::filesystem::path path = SaveFilePath();
    std::error_code ec;
    // An error while looking also gives false, so a path that cannot be examined is treated as
    // having no save.
    if (!std::filesystem::exists(path, ec)) {
        Log::Warning("No save file found at " + path.string());
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that could not be opened leaves the stream failed and ends in the same message as
    // text that does not parse.
    std::optional<DecorationSaveData> data = in ? DecorationSaveData::FromJson(text.str()) : std::nullopt;
    if (!data) {
        Log::Error("The decorations in " + path.string() + " could not be read; the room stays as it is.");
        return;
    }
    ApplyLayout(*data);
}

// Both loads parse before calling this, so an unreadable record never empties the room. Clearing
// comes before placing because PlaceDecoration skips entries whose cells are taken, and the count
// comes last because it reads the finished room.
void GridSaveLoadManager::ApplyLayout(const DecorationSaveData& data) {
    GridManager* grid = gridManager.Get();
    if (!grid) {
        Log::Error("The decorations cannot be placed: no grid is set.");
        return;
    }
    grid->ClearAllDecorations();
    for (const DecorationData& entry : data.decorations) PlaceDecoration(entry);
    CountPlacedAsUsed();
}

void GridSaveLoadManager::PlaceDecoration(const DecorationData& data) {
    GridManager* grid = gridManager.Get();
    if (!grid) return;
    engine::TemplateRef prefab = grid->GetPrefabByName(data.prefabName);
    if (!prefab) {
        Log::Warning("Prefab not found for " + data.prefabName);
        return;
    }
    // A record this game did not write may put an item outside the room or
    // over another; such an entry is left out, the rest of the room loads.
    if (const Iteminfo* info = grid->InfoOf(prefab)) {
        // A footprint of zero or less would run no loop pass and count as fitting, so it is
        // refused up front. Cells extend right and up from the anchor: a 2 by 1 item at (9, 0)
        // also needs (10, 0), past RoomRight, and is skipped. Of two overlapping entries the
        // earlier one stays.
        bool fits = info->width > 0 && info->height > 0;
        for (int i = 0; fits && i < info->width; ++i) {
            for (int j = 0; fits && j < info->height; ++j) {
                const GridCell cell{data.gridX + i, data.gridY + j};
                fits = grid->IsInsideGrid(cell) && !grid->GetPlacedItemAt(cell.x, cell.y);
            }
        }
        if (!fits) {
            Log::Warning("Skipped " + data.prefabName + " at " + GridCell{data.gridX, data.gridY}.ToString() +
                         ": it lies outside the room or over another decoration.");
            return;
        }
    }
    // This call tests no rule, which is why the cells are checked above. Support is not checked at
    // all, so an item may come before the one it stands on in the record.
    if (!grid->LoadPlaceItem(data.gridX, data.gridY, prefab)) return;
    engine::GameObject* item = grid->GetPlacedItemAt(data.gridX, data.gridY);
    Iteminfo* info = item ? item->GetComponent<Iteminfo>() : nullptr;
    if (!info) return;
    if (engine::SpriteRenderer* sprite = item->GetComponent<engine::SpriteRenderer>()) sprite->SetFlipX(data.flipX);
    if (info->SetCustomFlip && !info->childObjects.empty()) {
        const int last = static_cast<int>(info->childObjects.size()) - 1;
        // Keeps a saved index within the template's present variants: with three children, 7
        // becomes 2 and -1 becomes 0. The loop then leaves just that child active, whatever the
        // template had switched on.
        const int active = std::clamp(data.activeChildIndex, 0, last);
        for (int i = 0; i <= last; ++i)
            if (engine::GameObject* child = info->childObjects[static_cast<size_t>(i)].Get()) child->SetActive(i == active);
    }
}

void GridSaveLoadManager::CountPlacedAsUsed() {
    const GridManager* grid = gridManager.Get();
    DecorationStock* stock = grid ? grid->decorationStock.Get() : nullptr;
    if (!stock) return;
    std::map<int, int> placed;
    for (engine::GameObject* item : grid->GetUniquePlacedItems())
        if (const Iteminfo* info = item->GetComponent<Iteminfo>()) ++placed[info->itemId];
    DecorationStock& decorations = *stock;
    std::map<int, int> used;
    // Caps each id at the number owned: three placed with two owned count as two used, and an id
    // not owned gets no entry. The map is built afresh, so ids no longer in the room drop out.
    for (const auto& [id, count] : placed) {
        auto owned = decorations.Owned().find(id);
        const int cap = owned == decorations.Owned().end() ? 0 : owned->second;
        if (std::min(count, cap) > 0) used[id] = std::min(count, cap);
    }
    decorations.SetUsed(std::move(used));
    decorations.RefreshDecorativeItems();
}

} // namespace game

DAYLILY_COMPONENT(game::GridSaveLoadManager) {
    using G = game::GridSaveLoadManager;
    d.Field("gridManager", &G::gridManager);
    d.Field("saveFileName", &G::saveFileName);
    d.Action("SaveDecorationsToCloudOnButtonPress", &G::SaveDecorationsToCloudOnButtonPress);
    d.Action("SaveDecorations", &G::SaveDecorations);
    d.Action("LoadDecorations", &G::LoadDecorations);
}
