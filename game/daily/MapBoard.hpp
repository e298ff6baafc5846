#pragma once
// The board the current map's scores go to, as the day tracker sees it: the
// boards sit above the day, so the tracker names the board through this face
// once it knows the date, or once a warp ticket switches to tomorrow's map.

#include <string>

namespace game {

class MapBoard {
public:
    virtual ~MapBoard() = default;

    /// A new scene: today's map again, until the tracker names its board.
    virtual void OnSceneLoaded() = 0;
    /// The current map's scores go to `board`; `tomorrowsMap` when the scene
    /// plays tomorrow's map (a warp ticket was used).
    virtual void NameMapBoard(std::string board, bool tomorrowsMap) = 0;
};

} // namespace game
