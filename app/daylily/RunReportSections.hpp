#pragma once
// The run report's sections, in the order the report prints their fields: the
// program's own, then each part of the game's, from where it lives.

#include "RunReport.hpp"

namespace engine {
class Engine;
}
namespace services {
class ServiceSuite;
}

namespace daylily {

void AddRunReportSections(RunReport& report, const engine::Engine& engine, services::ServiceSuite& services);

} // namespace daylily
