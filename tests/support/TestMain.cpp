#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include <stdlib.h>

int main(int argc, char** argv) {
    // Code that falls back on the default data folder ($XDG_DATA_HOME/daylily)
    // finds one of this process's own, made as the program makes its folder,
    // never the user's: test programs running at once share no file there.
    const TempFolder dataHome("test-data-home");
    std::filesystem::create_directories(dataHome / "daylily");
    ::setenv("XDG_DATA_HOME", dataHome.path().c_str(), 1);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
