#pragma once
// The leaderboard manager: which board the scores of this scene's map go to.
// "Debug" until the day tracker names the weekday board of the scene's date;
// the warp ticket switches it to tomorrow's board until the next scene load.
//
// Lives for the whole process: the first one becomes the instance and keeps
// its object across scene reloads; a reloaded scene's copy removes its object.
// Every scene load clears the tomorrow's-map flag, since a freshly loaded
// scene always plays today's map.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

#include <string>

namespace game {

class LeaderboardManager : public engine::Component {
public:
    // Out of line: the class's vtable, and so the content registration beside
    // it, is linked wherever the class is used.
    std::string TypeName() const override;

    static constexpr const char* DefaultLeaderboardId = "Debug";

    /// The process's manager; null before the first one is created.
    static LeaderboardManager* Instance() { return instance_.Get(); }

    /// The board in use.
    std::string leaderboardId = DefaultLeaderboardId;
    /// The scene plays tomorrow's map (a warp ticket was used).
    bool isTomorrowsMapInProgress = false;

    /// A new scene: today's map again.
    void OnSceneLoaded() { isTomorrowsMapInProgress = false; }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<LeaderboardManager> instance_;
};

} // namespace game
