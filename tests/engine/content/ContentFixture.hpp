#pragma once
// An engine per test with the asset folders set to the repository's assets/
// and content/ (the fixtures live in content/test/).

#include "support/EngineFixture.hpp"

#include "engine/content/Assets.hpp"
#include "engine/content/ContentError.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

class ContentFixture : public EngineFixture {
protected:
    ContentFixture() { engine::Assets::SetRoots(AssetsDir(), ContentDir()); }
    ~ContentFixture() override { engine::Assets::ClearCache(); }

    static std::filesystem::path ContentDir() { return std::filesystem::path(DAYLILY_SOURCE_DIR) / "content"; }
    static std::filesystem::path AssetsDir() { return std::filesystem::path(DAYLILY_SOURCE_DIR) / "assets"; }

    static std::vector<std::string> Strings(const std::vector<engine::ContentError>& errors) {
        std::vector<std::string> out;
        for (const auto& e : errors) out.push_back(e.ToString());
        std::sort(out.begin(), out.end());
        return out;
    }
};
