#pragma once
// A fresh engine with a private assets folder in a temporary directory, so
// tests write the small sheets and materials they need.

#include "support/EngineFixture.hpp"
#include "support/TempFolder.hpp"

#include "engine/render/RenderAssets.hpp"

#include <filesystem>
#include <fstream>
#include <string>

class RenderFixture : public EngineFixture {
protected:
    RenderFixture() {
        std::filesystem::create_directories(assets);
        platform.SetAssetsDir(assets);
        engine::RenderAssets::ClearCache();
    }
    ~RenderFixture() override {
        engine::RenderAssets::ClearCache();
    }

    void WriteAsset(const std::string& relative, const std::string& text) {
        std::filesystem::path file = assets / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    /// A sheet of `count` sprites named <name>_0.. of 16 x 16 pixels in a row, 32 pixels per unit.
    void WriteRowSheet(const std::string& path, const std::string& name, int count) {
        std::string json = R"({"pixelsPerUnit": 32, "sprites": [)";
        for (int i = 0; i < count; ++i) {
            if (i) json += ",";
            json += R"({"name": ")" + name + "_" + std::to_string(i) + R"(", "rect": [)" +
                    std::to_string(i * 18) + R"(, 0, 16, 16], "pivot": [0.5, 0.25]})";
        }
        json += "]}";
        WriteAsset(path + ".sheet.json", json);
    }

    const TempFolder folder{"render"};
    const std::filesystem::path root = folder.path(); // private to the test
    const std::filesystem::path assets = root / "assets";
};
