#pragma once
// The economy's configuration, read from a JSON file in content/ (its form and
// checks: protocol/EconomyDefinitions.hpp), with a digest of the file's text.

#include "protocol/EconomyDefinitions.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace server {

using protocol::CurrencyDefinition;
using protocol::InventoryItemDefinition;
using protocol::ResourceAmount;
using protocol::VirtualPurchaseDefinition;

class EconomyConfig : public protocol::EconomyDefinitions {
public:
    /// Throws std::runtime_error naming the file and the fault.
    static EconomyConfig Load(const std::filesystem::path& file);
    static EconomyConfig Parse(std::string_view json, const std::string& sourceName);

    /// A digest of the file's text: changes whenever the configuration does.
    const std::string& Version() const { return version_; }

private:
    std::string version_;
};

} // namespace server
