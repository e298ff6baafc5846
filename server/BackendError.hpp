#pragma once
// The one error type of the backend. Every failure of a call names the service
// that failed and the kind of failure (see protocol/WireError.hpp), so callers
// keep apart what the game tells apart, whether they call the library or
// daylilyd.

#include "protocol/WireError.hpp"

#include <stdexcept>
#include <string>

namespace server {

using protocol::EconomyReason;
using protocol::ErrorKind;
using protocol::ServiceArea;
using protocol::ToString;

class BackendError : public std::runtime_error {
public:
    BackendError(ServiceArea area, ErrorKind kind, const std::string& message,
                 EconomyReason reason = EconomyReason::None);

    ServiceArea Area() const { return area_; }
    ErrorKind Kind() const { return kind_; }
    EconomyReason Reason() const { return reason_; }
    /// A stable number for logs: area * 100 + kind, or for economy refusals and
    /// failures 5000 + the reason.
    int Code() const { return Wire().Code(); }
    /// The failure as the wire carries it to the caller.
    protocol::WireError Wire() const { return {area_, kind_, reason_, what()}; }

    static BackendError Economy(EconomyReason reason, const std::string& message);

    /// The text for the server's log: never a value the caller sent. A message
    /// that quotes one (a board, a key, an id) is logged as the field it came in
    /// and what was wrong with it, set with LoggedAs.
    const char* LogText() const { return logText_.empty() ? what() : logText_.c_str(); }
    BackendError& LoggedAs(std::string text) {
        logText_ = std::move(text);
        return *this;
    }

private:
    std::string logText_;
    ServiceArea area_;
    ErrorKind kind_;
    EconomyReason reason_;
};

} // namespace server
