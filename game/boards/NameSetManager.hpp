#pragma once
// The player's display name, shown on the weekday boards and above the
// player's ghost. At every scene start, once signed in, it loads the banned
// words installed with the app (in the background) and then either restores
// the name saved under "PlayerName" (or opens the name window when none is
// saved) or, when the service knows the name, fills the menu's board and loads
// the ghosts of the players scoring nearest the player's daily best, behind
// the loading screen. Confirming the window sets the name in the service,
// saves it and loads the same lists and ghosts, around the score 3.
//
// One per scene: a reload starts the chain again with a fresh word set.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/InputField.hpp"

#include <optional>
#include <set>
#include <string>

namespace game {

class NameSetManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    static constexpr const char* PlayerNameKey = "PlayerName";
    static constexpr const char* DailyHighScoreKey = "DailyHighScore";
    static constexpr const char* ManifestPath = "BadWords/BadWordsManifest.txt";
    static constexpr const char* WordsFolder = "BadWords";
    static constexpr const char* InvalidNameMessage = "Invalid name. Please choose another name.";
    /// The ghosts' target when no daily best is saved.
    static constexpr int DefaultTarget = 3;

    /// The name window; hidden unless the start chain opens it.
    engine::Ref<engine::GameObject> nameSetWindow;
    engine::Ref<engine::InputField> playerNameInputField;
    /// Trimmed and lower-case; filled by the word loader.
    std::set<std::string> bannedWords;

    /// The window's confirm button.
    void SetPlayerDisplayName();
    /// Starts the word loader.
    void LoadBannedWordsFromInstalledFiles();
    /// The service's display name of the signed-in player (logged); nothing
    /// when nobody is signed in.
    std::optional<std::string> GetPlayerDisplayName();

    /// Whether the word loader has finished (for tests).
    bool AreBannedWordsLoaded() const { return wordsLoaded_; }
    /// Whether the start chain has ended (for tests).
    bool IsStartChainDone() const { return chain_.IsCompleted(); }
    /// The last confirm's chain (for tests); invalid before the first.
    const engine::Task<void>& lastConfirm() const { return confirm_; }

    void Start() override;

private:
    bool IsValidDisplayName(const std::string& name);
    engine::Task<void> StartChain();
    engine::Task<void> LoadListsAndGhosts(int target);
    engine::Task<void> ConfirmName(std::string name);
    engine::Routine LoadBannedWords();

    bool wordsLoaded_ = false;
    engine::Task<void> chain_;
    engine::Task<void> confirm_;
};

} // namespace game
