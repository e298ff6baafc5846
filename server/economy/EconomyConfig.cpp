/*
 * Turns JSON text into economy definitions plus a version: Load reads a file whole and passes text
 * and path to Parse, which names that path in its errors.
 */
#include "server/economy/EconomyConfig.hpp"

#include "server/crypto/Sha256.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace server {

EconomyConfig EconomyConfig::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("Cannot read the economy configuration " + file.string() + ".");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

EconomyConfig EconomyConfig::Parse(std::string_view text, const std::string& sourceName) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(sourceName + ": not valid JSON: " + e.what());
    }
    EconomyConfig config;
    static_cast<protocol::EconomyDefinitions&>(config) = protocol::EconomyDefinitions::Parse(doc, sourceName);
    // Hashes the raw text, not the parsed document, so reformatting alone also gives a new
    // version; 16 hex digits keep 64 bits.
    config.version_ = Sha256::Hex(Sha256::Hash(text)).substr(0, 16);
    return config;
}

} // namespace server
