#include "services/signin/GooglePlayGamesClient.hpp"

namespace services {

std::string_view ToString(SignInStatus status) {
    switch (status) {
    case SignInStatus::Success: return "Success";
    case SignInStatus::InternalError: return "InternalError";
    case SignInStatus::Canceled: return "Canceled";
    }
    return "InternalError";
}

} // namespace services
