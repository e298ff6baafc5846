/*
 * Sees that the player has a display name and loads the ranked lists and ghosts that go with it.
 * Start runs StartChain, which after sign-in either loads them for a named player, gives back a
 * name saved in the cloud, or opens the name window. SetPlayerDisplayName checks the typed name
 * and starts ConfirmName, which stores it and then loads the same things itself. bannedWords is
 * filled by a routine that runs beside the chain.
 */
#include "game/boards/NameSetManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/content/InstalledFiles.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Waits.hpp"
#include "game/account/AuthenticationManager.hpp"
#include "game/boards/DisplayNameRule.hpp"
#include "game/boards/LeaderboardManager.hpp"
#include "game/boards/RankedLists.hpp"
#include "game/boards/RivalGhosts.hpp"
#include "game/profile/SaveGameManager.hpp"
#include "game/profile/SavedNumber.hpp"
#include "game/ui/LoadingScreenManager.hpp"
#include "game/ui/UIManager.hpp"
#include "services/Services.hpp"

#include <exception>
#include <stdexcept>
#include <utility>

namespace game {

using engine::Log;

namespace {

engine::Task<void> WaitForSignIn() {
    // The sign-in manager may be created later in the scene than we are.
    co_await engine::WaitUntil{[] { return AuthenticationManager::Instance() != nullptr; }};
    co_await AuthenticationManager::Instance()->WaitUntilSignedIn();
}

// Throws instead of returning null, as do the three getters below, so a missing manager ends the
// sequence at that step. In ConfirmName the exception reaches the catch and is logged.
SaveGameManager& Store() {
    SaveGameManager* store = SaveGameManager::Instance();
    if (!store) throw std::runtime_error("There is no cloud store manager.");
    return *store;
}

LeaderboardManager& Boards() {
    LeaderboardManager* boards = LeaderboardManager::Instance();
    if (!boards) throw std::runtime_error("There is no leaderboard manager.");
    return *boards;
}

RivalGhosts& Ghosts() {
    RivalGhosts* ghosts = RivalGhosts::Instance();
    if (!ghosts) throw std::runtime_error("There is no ghost selection.");
    return *ghosts;
}

RankedLists& Lists() {
    RankedLists* lists = RankedLists::Instance();
    if (!lists) throw std::runtime_error("There are no ranked lists.");
    return *lists;
}

// Unlike the getters above, a missing loading screen is no error: the lists and ghosts load
// without it.
void ShowLoading() {
    if (LoadingScreenManager* loading = LoadingScreenManager::Instance()) loading->ShowLoadingScreen();
}

void HideLoading() {
    if (LoadingScreenManager* loading = LoadingScreenManager::Instance()) loading->HideLoadingScreen();
}

} // namespace

void NameSetManager::Start() {
    chain_ = StartChain();
    engine::FireAndForget(chain_, "The display name's start chain");
}

// Empty both when nobody is signed in and when the service has no name; StartChain treats the two
// alike and turns to the saved name.
std::optional<std::string> NameSetManager::GetPlayerDisplayName() {
    services::AuthenticationService& auth = services::Services::Suite().Authentication();
    if (!auth.IsSignedIn()) {
        Log::Error("Player is not signed in.");
        return std::nullopt;
    }
    std::optional<std::string> name = auth.PlayerName();
    Log::Info("Player display name: " + name.value_or(""));
    return name;
}

engine::Task<void> NameSetManager::StartChain() {
    co_await WaitForSignIn();
    // AddWords only adds, so words of an earlier load would stay without this.
    bannedWords.clear();
    LoadBannedWordsFromInstalledFiles();

    const std::optional<std::string> name = GetPlayerDisplayName();
    if (!name || name->empty()) {
        // The service has no name, but the cloud store may still hold one that ConfirmName saved:
        // three attempts, a second apart.
        engine::Task<std::optional<std::string>> loading = Store().LoadDataWithRetry(PlayerNameKey, 3, 1000);
        const std::optional<std::string> saved = co_await loading;
        if (!saved || saved->empty()) {
            // The chain ends here. Once the player confirms a name, ConfirmName does the loading
            // that is skipped now.
            if (engine::GameObject* window = nameSetWindow.Get()) window->SetActive(true);
            co_return;
        }
        // The lists and ghosts come with the next scene load, which finds the name.
        engine::Task<std::string> giving = services::Services::Suite().Authentication().UpdatePlayerName(*saved);
        co_await giving;
        Log::Info("Player display name set to: " + *saved);
        co_return;
    }

    engine::Task<std::optional<std::string>> loadingBest = Store().LoadDataWithRetry(DailyHighScoreKey, 3, 1000);
    const std::optional<std::string> best = co_await loadingBest;
    // Text that is not a decimal integer counts as no best at all: it must not
    // keep the lists and ghosts from loading at every scene start.
    int target = DefaultTarget;
    // A saved "1250" gives the target 1250. A missing or empty value keeps DefaultTarget silently;
    // other text keeps it with a warning.
    if (best && !best->empty()) {
        if (std::optional<int> parsed = SavedNumber::ParseInt(*best)) {
            target = *parsed;
        } else {
            Log::Warning("The saved daily high score is not a number; the ghosts are chosen around {0}.",
                         DefaultTarget);
        }
    }
    engine::Task<void> loading = LoadListsAndGhosts(target);
    co_await loading;
}

engine::Task<void> NameSetManager::LoadListsAndGhosts(int target) {
    LeaderboardManager& boards = Boards();
    // Comes first, so that the player already has an entry on the board when the list and the
    // ghosts are read.
    engine::Task<void> entry = boards.GetScoreAndPostDefaultIfNeededWithRetry(3, 1000);
    co_await entry;
    // The ranked list of a busy board takes seconds (a picture for every row);
    // the ghosts are chosen beside it, under the loading screen, so a run
    // started early races them and the screen never covers a run.
    ShowLoading();
    engine::Task<void> ghosts = Ghosts().FetchScoresAroundTargetWithRetry(target, 5, 3, 1000);
    engine::Task<void> list = Lists().FetchScoresOnGameOpenWithScroll(3, 1000);
    // Holds a failure of the ghosts until the end, so that the loading screen is still hidden and
    // the list and panel still load before the caller hears of it.
    std::exception_ptr failure;
    try {
        co_await ghosts;
    } catch (...) {
        failure = std::current_exception();
    }
    // Whatever became of the ghosts, the game must not stay covered.
    HideLoading();
    // Awaited only after the screen is hidden: a slow list does not keep the game covered.
    co_await list;
    engine::Task<void> panel = Lists().GetCurrentPlayerScoreAndNameWithRetryForTopHundredLeaderboard(3, 1000);
    co_await panel;
    if (failure) std::rethrow_exception(failure);
}

// Tells the player about a banned word or unreadable text, but refuses a wrong length silently.
// Without a UIManager the name is refused all the same, just without the message.
bool NameSetManager::IsValidDisplayName(const std::string& name) {
    switch (DisplayNameRule::Check(name, bannedWords)) {
    case DisplayNameRule::Verdict::Valid: return true;
    case DisplayNameRule::Verdict::BannedWord:
    case DisplayNameRule::Verdict::NotPlainText:
        if (UIManager* ui = UIManager::Instance()) ui->ShowError(InvalidNameMessage);
        return false;
    case DisplayNameRule::Verdict::Length: return false;
    }
    // The four verdicts return above; any other value counts as refused.
    return false;
}

void NameSetManager::SetPlayerDisplayName() {
    // One name at a time: a second press while the first is on its way would
    // give the player a second name and a second set of ghosts.
    if (confirm_.IsValid() && !confirm_.IsCompleted()) return;
    // A missing input field reads as an empty name. Empty is turned away before the rule is asked,
    // since the rule would call it NotPlainText and show the error; a name of spaces only does get
    // that message.
    const std::string name = playerNameInputField ? playerNameInputField->text() : std::string();
    if (name.empty() || !IsValidDisplayName(name)) return;
    // Kept in confirm_ because the test at the top relies on it; once this task completes, the
    // next press is accepted.
    confirm_ = ConfirmName(name);
    engine::FireAndForget(confirm_, "Setting the display name");
}

// The name goes to the service first, then to the cloud store, and the window closes only after
// both, so a failure in either leaves it open for another try. The default score comes before the
// list so that the new player has an entry when the list is read. Exceptions derived from
// std::exception end here in the log, and the task then completes normally.
engine::Task<void> NameSetManager::ConfirmName(std::string name) {
    try {
        engine::Task<std::string> giving = services::Services::Suite().Authentication().UpdatePlayerName(name);
        co_await giving;
        Log::Info("Player display name set to: " + name);
        engine::Task<void> saving = Store().SaveDataWithRetry(PlayerNameKey, name, 3, 1000);
        co_await saving;
        if (engine::GameObject* window = nameSetWindow.Get()) window->SetActive(false);
        engine::Task<void> entry = Boards().PostDefaultScoreWithRetry(3, 1000);
        co_await entry;
        engine::Task<void> list = Lists().FetchScoresOnGameOpenWithScroll(3, 1000);
        co_await list;
        engine::Task<void> panel = Lists().GetCurrentPlayerScoreAndNameWithRetryForTopHundredLeaderboard(3, 1000);
        co_await panel;
        // The saved best is not read here; the ghosts are chosen around DefaultTarget.
        engine::Task<void> ghosts = Ghosts().FetchScoresAroundTargetWithRetry(DefaultTarget, 5, 3, 1000);
        co_await ghosts;
    } catch (const std::exception& e) {
        Log::Error(std::string("Failed to save the player display name: ") + e.what());
    }
}

void NameSetManager::LoadBannedWordsFromInstalledFiles() {
    // Stays false until the routine ends; StartRoutine does not make the caller wait for the
    // words.
    wordsLoaded_ = false;
    StartRoutine(LoadBannedWords());
}

// Reads the manifest, then each word file it names, one after the other. wordsLoaded_ becomes true
// on a failed manifest as well, so it means that loading is over, not that there are words.
engine::Routine NameSetManager::LoadBannedWords() {
    engine::Task<engine::InstalledFileResponse> requesting = engine::InstalledFiles::RequestText(ManifestPath);
    const engine::InstalledFileResponse manifest = co_await requesting;
    if (!manifest.success) {
        Log::Error("Failed to load manifest file from: " + engine::InstalledFiles::FullPath(ManifestPath).string() +
                   " Error: " + manifest.error);
        wordsLoaded_ = true;
        co_return;
    }
    for (const std::string& fileName : DisplayNameRule::Lines(manifest.text)) {
        engine::Task<engine::InstalledFileResponse> reading =
            engine::InstalledFiles::RequestText(std::string(WordsFolder) + "/" + fileName);
        const engine::InstalledFileResponse file = co_await reading;
        // A file that cannot be read is skipped, and the words of the others still count.
        if (file.success) DisplayNameRule::AddWords(file.text, bannedWords);
    }
    // The set holds a word once however many files list it, so this is the number of different
    // words.
    Log::Info("Banned words loaded successfully. Total count: {0}", bannedWords.size());
    wordsLoaded_ = true;
}

} // namespace game

// Content reaches the fields and the two actions by these strings, so they must stay in step with
// the content that uses them.
DAYLILY_COMPONENT(game::NameSetManager) {
    using T = game::NameSetManager;
    d.Field("nameSetWindow", &T::nameSetWindow);
    d.Field("playerNameInputField", &T::playerNameInputField);
    d.Action("SetPlayerDisplayName", &T::SetPlayerDisplayName);
    d.Action("LoadBannedWordsFromInstalledFiles", &T::LoadBannedWordsFromInstalledFiles);
}
