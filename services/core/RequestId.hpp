#pragma once
// Ids of mutating requests. The backend remembers each id for the player and
// answers a repeat with the first answer, so a request sent again (a retry
// after a lost answer, a write the device sends again after a restart) acts
// only once. A caller that may send one write more than once makes its id
// once and gives it to every attempt; a call without an id gets a fresh one
// from its transport, so the transport's own resends are safe too.

#include <string>

namespace services {

/// A mutating request's id; empty: none chosen by the caller.
using RequestId = std::string;

/// A new id: 32 hexadecimal digits from the system's random source, unique
/// for all practical purposes.
RequestId NewRequestId();

/// The id to send: `given`, or a new one when it is empty.
inline RequestId RequestIdOrNew(const RequestId& given) { return given.empty() ? NewRequestId() : given; }

} // namespace services
