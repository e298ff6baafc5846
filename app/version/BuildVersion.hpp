#pragma once
// Which build a program is, for --version and the run report: the project's
// version, then "+" and the commit it was built from when the sources are a git
// checkout, with ".modified" when they held changes not committed. Built from
// sources outside git (an unpacked archive): the version alone.

namespace daylily {

/// "0.1.0", "0.1.0+1dcdb2a4c5e6" or "0.1.0+1dcdb2a4c5e6.modified".
const char* BuildVersion();

} // namespace daylily
