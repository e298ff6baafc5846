#pragma once
// How a UIEvent field is written in content: a list of actions,
//   "onClick": [{"object": "Canvas/Popup", "component": "GreetingsPopUpManager", "action": "DisablePopup"}]
// which become the event's persistent calls (ActionBinding.hpp).

#include "engine/content/ActionBinding.hpp"
#include "engine/content/FieldCodec.hpp"
#include "engine/ui/UIEvent.hpp"

namespace engine {

template <typename... Args>
struct FieldCodec<UIEvent<Args...>> {
    static std::string TypeName() { return "list of Action"; }
    static void Read(const JsonValue& json, UIEvent<Args...>& out, const FieldReader& reader) {
        FieldCodec<std::vector<ActionBinding>>::Read(json, out.persistentCalls, reader);
    }
    static JsonValue Write(const UIEvent<Args...>&) { return JsonValue::array(); }
};

} // namespace engine
