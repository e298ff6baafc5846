#pragma once
// What a test installs in the engine's platform context: each install goes
// into the running engine at once and is remembered, so an engine the test
// makes later (the game started again) gets the same with InstallAgain(). The
// context goes with its engine, so nothing is ever uninstalled by hand; the
// device clock and the folders a test sets are the defaults again when this goes.

#include "engine/core/Engine.hpp"
#include "engine/core/PlatformContext.hpp"
#include "engine/util/DeviceClock.hpp"
#include "engine/util/Paths.hpp"

#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

class TestPlatform {
public:
    TestPlatform() = default;
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;
    ~TestPlatform() {
        if (deviceClockSet_) engine::DeviceClock::SetSource({});
        if (dataDirSet_) engine::Paths::SetDataDir({});
        if (assetsDirSet_) engine::Paths::SetAssetsDir({});
        if (contentDirSet_) engine::Paths::SetContentDir({});
    }

    /// Installs the facility (not owned) as a T.
    template <typename T>
    TestPlatform& Install(std::type_identity_t<T>* facility) {
        return Keep([facility](engine::PlatformContext& platform) { platform.Install<T>(facility); });
    }
    TestPlatform& SetNetworkReachable(bool reachable) {
        return Keep([reachable](engine::PlatformContext& platform) { platform.SetNetworkReachable(reachable); });
    }
    /// The device's clock reads `source` until another is set or this goes.
    TestPlatform& SetDeviceClock(engine::DeviceClock::Source source) {
        engine::DeviceClock::SetSource(std::move(source));
        deviceClockSet_ = true;
        return *this;
    }
    /// The device's folders, as Paths sets them, until this goes.
    TestPlatform& SetDataDir(const std::filesystem::path& dir) {
        engine::Paths::SetDataDir(dir);
        dataDirSet_ = true;
        return *this;
    }
    TestPlatform& SetAssetsDir(const std::filesystem::path& dir) {
        engine::Paths::SetAssetsDir(dir);
        assetsDirSet_ = true;
        return *this;
    }
    TestPlatform& SetContentDir(const std::filesystem::path& dir) {
        engine::Paths::SetContentDir(dir);
        contentDirSet_ = true;
        return *this;
    }
    /// Everything installed so far, into the engine running now.
    void InstallAgain() const {
        engine::PlatformContext& platform = engine::Engine::Instance().Platform();
        for (const auto& install : installs_) install(platform);
    }

private:
    TestPlatform& Keep(std::function<void(engine::PlatformContext&)> install) {
        if (engine::Engine* running = engine::Engine::TryInstance()) install(running->Platform());
        installs_.push_back(std::move(install));
        return *this;
    }

    std::vector<std::function<void(engine::PlatformContext&)>> installs_;
    bool deviceClockSet_ = false;
    bool dataDirSet_ = false;
    bool assetsDirSet_ = false;
    bool contentDirSet_ = false;
};
