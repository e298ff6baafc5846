/*
 * Writes null when no popup is open, which differs from an open popup whose panel is not visible.
 */
#include "game/ui/PopupReport.hpp"

#include "game/ui/UIManager.hpp"

namespace game {

void WritePopupReport(engine::JsonValue& j) {
    std::optional<PopupReportValues> popup = UIManager::ReadReportValues();
    j["popup"] = popup ? engine::JsonValue{{"visible", popup->visible}, {"message", popup->message}}
                       : engine::JsonValue(nullptr);
}

} // namespace game
