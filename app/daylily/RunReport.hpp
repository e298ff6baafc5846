#pragma once
// The JSON summary that `--headless --report` prints at the end of a run.
// Each part of the game adds its own fields through a contributor.

#include <nlohmann/json.hpp>

#include <functional>
#include <vector>

namespace daylily {

class RunReport {
public:
    using Contributor = std::function<void(nlohmann::ordered_json&)>;
    void Add(Contributor c) { contributors_.push_back(std::move(c)); }
    nlohmann::ordered_json Build() const {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        for (auto& c : contributors_) c(j);
        return j;
    }

private:
    std::vector<Contributor> contributors_;
};

} // namespace daylily
