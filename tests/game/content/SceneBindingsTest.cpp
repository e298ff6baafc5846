// Every scene, and every template the game places by itself at run time, binds
// what its components read and what its controls are for: each object or asset
// reference a game component declares is set, and each action that a control
// of the game calls (kControlActions) is called by a button, slider or field of
// the file wherever that component stands. What is left unbound on purpose
// stands in kLeftUnbound with its reason; an entry there or in kControlActions
// that no longer matches anything fails the test too, so both stay true.
//
// Templates placed in a scene are checked there, with the scene's overrides
// on them; a template only instantiated by code is checked on its own.

#include "engine/content/ContentFixture.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/content/ContentLoader.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/util/Json.hpp"

#include <cstdlib>
#include <cxxabi.h>
#include <fstream>
#include <sstream>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Compares what each scene and run-time template binds with two hand-kept tables, whose rows name
// a component type and several of its members. For each file BoundActions first gathers which
// component every control calls; Checker then visits the components, asks the registry which
// references are unset, and looks for a call to each listed action. A miss goes to Report, which
// either marks an entry of kLeftUnbound as used or adds a fault. One Checker serves all files, so
// that the table entries which matched nothing can be named once the last file is done.
struct Member {
    const char* type;    // registered component type
    const char* members; // fields or actions of it, separated by spaces
    const char* reason;  // kLeftUnbound only
};

// The actions the game's controls call: a control of the file must call each one
// on every component of its type that the file holds.
const Member kControlActions[] = {
    {"SessionHandler", "CollectPreOrderBonus LeapTicketPopUpButton", ""},
    {"GameOverScript", "ReviveButtonHandlerCoins RestartButton", ""},
    {"GreetingsPopUpManager", "DisablePopup", ""},
    {"SettingsPanelOpener", "OpenSettings", ""},
    {"SettingsBehavior", "TurnSettingsOff", ""},
    {"AccountLinkButtons", "LinkGoogleAccount LinkAppleAccount", ""},
    {"GooglePlayGamesAuth", "SignInToExistingSave", ""},
    {"NameSetManager", "SetPlayerDisplayName", ""},
    {"UnlockOrEquipPanel", "HandleSkinButtonPress HandleCostumeButtonPress HandleTrailButtonPress", ""},
    {"WardrobePanel", "ToggleFrogWindow ToggleCostumeWindow ToggleTrailWindow", ""},
    {"CosmeticsOwnership", "ManualSave", ""},
    {"DecorationStock", "SaveUsedDecorationsOnExit PottedPlantCollected", ""},
    {"TraveledDistanceTracker", "ResetDistance", ""},
    {"StoreCatalogManager", "HandleCloseStore HideStoreErrorPopup", ""},
    {"ReplaceAdItem", "HandleBuyReplaceAdItem ReviveWithoutAd", ""},
    {"PlayTomorrowsMapItem", "HandleBuyWarpTicket HandleUseWarpTicket", ""},
    {"IAPManager", "BuyProductID BuyFurnitureBundle", ""},
    {"StoreManager", "ChangeMainTab ChangeSubTab MovePlayerToStore ReturnButtonLogic OpenSkins OpenCostumes OpenTrails "
                     "ChangeSkinID ChangeTrailID UpdateDescription SetPlayerInStore ReturnPlayerFromStoreNew", ""},
    {"FeatureStorePage", "LeftArrow RightArrow", ""},
    {"NotificationManager", "NotificationDismiss", ""},
    {"DailyQuestManager", "OpenQuestPanel", ""},
    {"MetaManager", "ChangeMetaLayout", ""},
    {"GridSaveLoadManager", "SaveDecorationsToCloudOnButtonPress", ""},
    {"MissionUI", "OpenMissions CloseMissions", ""},
    {"LevelRewardsManager", "OpenRewards CloseRewards", ""},
    {"ShowHide", "Hide", ""},
};

// What a file leaves unbound on purpose, with its reason.
const Member kLeftUnbound[] = {
    {"PlayerMovement", "playerGetSkin playerGetCostune pTrail cIdle cJump cFall cSuccess",
     "the frog is dressed from the equipped cosmetics at start"},
    {"PlayerMovement", "jumpAmountInterfaceContainer jumpOne jumpTwo",
     "the double jump's counter: nothing in the game enables the double jump"},
    {"PlayerMovement", "lineRenderer", "the aiming line is made at start when none is given"},
    {"LevelSpawner", "segmentList", "the level picks it from its difficulty lists"},
    {"GameOverScript", "lilypadTransition", "the restart plays the process-wide loading screen's transition"},
    {"GridManager", "particlePlace particleDestroy", "decorations are placed and removed without an effect"},
    {"PositionReplayerForDemo", "costumeEmpty", "a ghost whose costume is not found shows none"},
    {"TraveledDistanceTracker", "distanceText ResetDistance", "the game shows no distance label, to read or to reset"},
    {"DecorationStock", "PottedPlantCollected",
     "the gift's grant sets the flag once the plant has arrived; a press that set it would lose a failed grant"},
};

// Splits at any run of white space, so no empty words come out. A row written as several adjacent
// literals needs a space at each seam: without the one after OpenTrails in the StoreManager row,
// two actions would merge into one unknown name.
std::vector<std::string> Words(const char* text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A type may stand in several rows, as PlayerMovement does, so the search goes on after a row that
// names the type but not the member. Members are compared as whole words.
bool Lists(const Member* begin, const Member* end, const std::string& type, const std::string& member) {
    for (const Member* m = begin; m != end; ++m) {
        if (type != m->type) continue;
        for (const std::string& w : Words(m->members))
            if (w == member) return true;
    }
    return false;
}

/// Whether a registered type is one of the game's own components (engine
/// components leave optional references, a plain panel's sprite, unset).
bool IsGameType(const engine::RecordInfo& info) {
    int status = 0;
    // The name from type info is in the compiler's mangled form, so it is turned back into source
    // form before the namespace can be read. The call allocates the result with malloc and returns
    // null on failure.
    char* name = abi::__cxa_demangle(info.type.name(), nullptr, nullptr, &status);
    // A prefix test: searching backwards from position 0 can match only at the very start. A name
    // that could not be converted counts as not the game's.
    const bool game = status == 0 && name && std::string(name).rfind("game::", 0) == 0;
    // The caller owns the buffer and must release it with free, not delete; freeing null does
    // nothing.
    std::free(name);
    return game;
}

// Built from the object upwards by putting each parent in front: C below B below A gives "A/B/C".
std::string ObjectPath(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Visits the object itself before its children, depth first. The visitor should not add or remove
// children, as they are reached by index while the loop runs.
void ForEachObject(GameObject& object, const std::function<void(GameObject&)>& visit) {
    visit(object);
    for (int i = 0; i < object.childCount(); ++i) ForEachObject(*object.GetChild(i), visit);
}

/// Actions that the file's controls call, by target component.
std::multimap<const Component*, std::string> BoundActions(const std::vector<GameObject*>& roots) {
    // A multimap, because one component may be the target of many controls. The keys are addresses
    // of components, so the result holds only while the loaded roots exist.
    std::multimap<const Component*, std::string> bound;
    auto add = [&bound](const std::vector<ActionBinding>& calls) {
        // A call whose target does not resolve is dropped, so an action bound to a vanished
        // component counts as not called.
        for (const ActionBinding& call : calls)
            if (const Component* target = call.target.Get()) bound.emplace(target, call.action);
    };
    for (GameObject* root : roots) {
        ForEachObject(*root, [&](GameObject& object) {
            for (const auto& c : object.components()) {
                // Each component is tried against the four control types. Only the calls in
                // persistentCalls are gathered, and an input field contributes those of both its
                // events.
                if (auto* b = dynamic_cast<Button*>(c.get())) add(b->onClick.persistentCalls);
                if (auto* s = dynamic_cast<Slider*>(c.get())) add(s->onValueChanged.persistentCalls);
                if (auto* r = dynamic_cast<ScrollRect*>(c.get())) add(r->onValueChanged.persistentCalls);
                if (auto* f = dynamic_cast<InputField*>(c.get())) {
                    add(f->onValueChanged.persistentCalls);
                    add(f->onEndEdit.persistentCalls);
                }
            }
        });
    }
    return bound;
}

// Carries its three collections from file to file; the test reads them only after the last one.
class Checker {
public:
    void Check(const std::string& file, const std::vector<GameObject*>& roots) {
        const ComponentRegistry& registry = ComponentRegistry::Instance();
        // Gathered for the whole file before any component is judged, because a control may stand
        // anywhere in the tree, after its target or under another root.
        std::multimap<const Component*, std::string> bound = BoundActions(roots);
        for (GameObject* root : roots) {
            ForEachObject(*root, [&](GameObject& object) {
                for (const auto& c : object.components()) {
                    // Without a registry entry there are no fields or actions to ask about, so the
                    // component is passed over.
                    const ComponentInfo* info = registry.TypeOf(*c);
                    if (!info) continue;
                    // Limits only the check of references. The actions below are matched by type
                    // name alone.
                    if (IsGameType(*info)) {
                        // The field tests take an untyped pointer, which must be the one the
                        // type's own entry yields for this component.
                        void* self = info->self(*c);
                        for (const FieldInfo& field : registry.Fields(*info))
                            if (field.unbound && field.unbound(self))
                                Report(file, object, info->name, field.name, "reads an unset reference");
                    }
                    for (const Member& m : kControlActions) {
                        if (m.type != info->name) continue;
                        for (const std::string& action : Words(m.members)) {
                            // A name in the table that the type does not have is a fault of the
                            // table, so it is added directly and kLeftUnbound cannot excuse it. It
                            // is added again for each component of the type.
                            if (!registry.FindAction(*info, action)) {
                                faults.push_back(std::string(m.type) + " has no action " + action);
                                continue;
                            }
                            // Marks that a component with this action was met, whether or not a
                            // control calls it; the missing call is reported separately below.
                            seenActions.insert(info->name + "." + action);
                            // Looks only at calls to this very component. If a file holds two of
                            // the type and a button calls one of them, the other is still
                            // reported.
                            auto range = bound.equal_range(c.get());
                            bool called = false;
                            for (auto it = range.first; it != range.second; ++it) called |= it->second == action;
                            if (!called) Report(file, object, info->name, action, "is called by no control");
                        }
                    }
                }
            });
        }
    }

    std::vector<std::string> faults;
    // Both sets hold keys of the form "Type.member", which the test builds again in the same way
    // to find entries that were not used.
    std::set<std::string> excusesUsed;
    std::set<std::string> seenActions;

private:
    void Report(const std::string& file, const GameObject& object, const std::string& type, const std::string& member,
                const std::string& what) {
        // An excuse holds for the type and member in every file and on every object, not for a
        // single place. One use anywhere is enough to keep its entry from being called stale, and
        // fields and actions share the same table.
        if (Lists(std::begin(kLeftUnbound), std::end(kLeftUnbound), type, member)) {
            excusesUsed.insert(type + "." + member);
            return;
        }
        faults.push_back(file + ": " + ObjectPath(object) + ": " + type + "." + member + " " + what);
    }
};

class SceneBindingsTest : public ContentFixture {
protected:
    /// Templates that a scene (or a template placed in one) places: checked in the scene.
    static std::set<std::string> PlacedTemplates(const std::vector<std::string>& files) {
        // Works through a list of files to read, which starts with the scenes. Each template found
        // is added to it, so a template placed inside another is found too; one placed only by
        // templates that no scene reaches is not in the result.
        std::set<std::string> placed;
        std::vector<std::string> pending;
        for (const std::string& f : files)
            if (f.rfind("scenes/", 0) == 0) pending.push_back(f);
        std::set<std::string> read;
        while (!pending.empty()) {
            std::string file = pending.back();
            pending.pop_back();
            // Reads each file once, which also ends the loop if templates place each other in a
            // circle.
            if (!read.insert(file).second) continue;
            std::ifstream in(ContentDir() / file);
            // With exceptions turned off, a file that is missing or malformed gives a discarded
            // value; it is neither object nor array, so the walk finds nothing in it.
            JsonValue json = JsonValue::parse(in, nullptr, false);
            std::function<void(const JsonValue&)> walk = [&](const JsonValue& j) {
                if (j.is_object()) {
                    // Accepts the key at any depth, in whatever object it stands, as long as its
                    // value is a string.
                    if (auto t = j.find("template"); t != j.end() && t->is_string()) {
                        std::string path = t->get<std::string>();
                        // Kept without the file suffix, the form in which the test looks it up
                        // after cutting the suffix off.
                        placed.insert(path);
                        pending.push_back(path + ".template.json");
                    }
                    for (const auto& [key, value] : j.items()) walk(value);
                } else if (j.is_array()) {
                    for (const auto& value : j) walk(value);
                }
            };
            walk(json);
        }
        return placed;
    }
};

TEST_F(SceneBindingsTest, EveryReferenceIsBoundAndEveryActionHasAControl) {
    std::vector<std::string> files = ContentLoader::ListContentFiles(ContentDir());
    std::set<std::string> placed = PlacedTemplates(files);
    // A single instance for all files, as the checks for stale entries at the end need what every
    // file used.
    Checker checker;
    int checked = 0;
    for (const std::string& file : files) {
        if (file.rfind("test/", 0) == 0) continue;
        const bool scene = file.rfind("scenes/", 0) == 0;
        const std::string suffix = ".template.json";
        // The length is compared first, so that the subtractions cannot wrap below zero.
        // "props/Lily.template.json" is then looked up as "props/Lily" and checked here only if no
        // scene places it.
        const bool runtimeTemplate = file.size() > suffix.size() &&
                                     file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                                     !placed.count(file.substr(0, file.size() - suffix.size()));
        if (!scene && !runtimeTemplate) continue;
        ++checked;
        // The roots are used only inside the callback; the checker keeps text and no pointers to
        // them.
        ContentLoader::Inspect(ContentDir(), file,
                               [&](const std::vector<GameObject*>& roots) { checker.Check(file, roots); });
    }
    // Sorted by text, so the faults of one file stand together and the listing keeps a steady
    // order.
    std::sort(checker.faults.begin(), checker.faults.end());
    std::string listing;
    for (const std::string& f : checker.faults) listing += "\n  " + f;
    EXPECT_TRUE(checker.faults.empty()) << checker.faults.size() << " unbound in " << checked << " file(s):" << listing;

    std::string stale;
    // An excuse counts as used only if Report met it. Once the reference is bound, or the type or
    // member is gone, its entry is listed here and has to be removed from the table.
    for (const Member& m : kLeftUnbound)
        for (const std::string& w : Words(m.members))
            if (!checker.excusesUsed.count(std::string(m.type) + "." + w)) stale += std::string("\n  ") + m.type + "." + w;
    EXPECT_TRUE(stale.empty()) << "listed as left unbound, but bound or gone:" << stale;
    std::string unseen;
    // Finds rows whose component no longer stands in any checked file; without this their actions
    // would pass simply because nothing was there to check. A misspelt action is listed here as
    // well as among the faults.
    for (const Member& m : kControlActions)
        for (const std::string& w : Words(m.members))
            if (!checker.seenActions.count(std::string(m.type) + "." + w)) unseen += std::string("\n  ") + m.type + "." + w;
    EXPECT_TRUE(unseen.empty()) << "control actions of components no file holds:" << unseen;
}

} // namespace
