#pragma once
// The JSON summary that `--headless --report` prints at the end of a run.
// The report is one JSON object; each section writes its own fields into it,
// in the order the sections were added. The game's sections live beside what
// they report (game/boards/BoardsReport.hpp and the like), the program's own
// in app/daylily; RunReportSections puts them in order.

#include "engine/util/Json.hpp"

#include <functional>
#include <utility>
#include <vector>

namespace daylily {

class RunReport {
public:
    using Section = std::function<void(engine::JsonValue&)>;
    void Add(Section s) { sections_.push_back(std::move(s)); }
    engine::JsonValue Build() const {
        engine::JsonValue j = engine::JsonValue::object();
        for (auto& s : sections_) s(j);
        return j;
    }

private:
    std::vector<Section> sections_;
};

} // namespace daylily
