#include "engine/core/ComponentType.hpp"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {

// The process' component classes and type ids: facts about the program's
// types, the same for every engine, so they are kept for the process.
struct ClassTable {
    std::unordered_map<std::type_index, std::unique_ptr<ComponentClass>> classes;
    int nextId = 0;
};

ClassTable& Table() {
    static ClassTable table;
    return table;
}

} // namespace

void ComponentClass::Set(int typeId, bool isOne) {
    const auto i = static_cast<size_t>(typeId);
    if (i >= matches_.size()) matches_.resize(i + 1, Match::Unknown);
    matches_[i] = isOne ? Match::Yes : Match::No;
}

ComponentClass& ComponentClass::Of(const Component& component) {
    auto& slot = Table().classes[std::type_index(typeid(component))];
    if (!slot) slot = std::make_unique<ComponentClass>();
    return *slot;
}

int ComponentTypes::NextId() { return Table().nextId++; }

} // namespace engine
