#pragma once
// Checks of untrusted text, the same on both ends of the wire.

#include "protocol/TextRules.hpp"

namespace server {

using protocol::TextRules;

} // namespace server
