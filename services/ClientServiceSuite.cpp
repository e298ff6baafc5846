/*
 * Builds one caller from the transport and the session store and hands that same caller to each
 * service client, so caller_ has to be initialised first.
 */
#include "services/ClientServiceSuite.hpp"

namespace services {

ClientServiceSuite::ClientServiceSuite(std::shared_ptr<Transport> transport, std::unique_ptr<SessionStore> sessionStore)
    : caller_(std::move(transport), std::move(sessionStore)), authentication_(caller_), cloudSave_(caller_),
      leaderboards_(caller_), cloudCode_(caller_), economy_(caller_), analytics_(caller_) {}

} // namespace services
