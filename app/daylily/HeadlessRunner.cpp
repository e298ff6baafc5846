#include "HeadlessRunner.hpp"

#include "Progress.hpp"

#include <fstream>

namespace daylily {

bool HeadlessRunner::LoadInput(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read input file '" + path + "'";
        return false;
    }
    error = "scripted input is not supported by this build yet";
    return false;
}

void HeadlessRunner::Run(int frames) {
    Progress progress("frames", frames);
    for (int i = 0; i < frames; ++i) {
        engine_.RunFrame();
        progress.Update(i + 1);
    }
}

} // namespace daylily
