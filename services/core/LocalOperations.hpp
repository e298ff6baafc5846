#pragma once
// The calls that never leave the device, by the names fault plans know them
// by: starting the services, and the device's store and rewarded-ads stand-ins.
// (The hosted services' own operations are in protocol/Operations.hpp.)

#include <string_view>

namespace services::local {

inline constexpr std::string_view StartServices = "Services.Initialize";
inline constexpr std::string_view PurchasingInitialize = "Purchasing.Initialize";
inline constexpr std::string_view PurchasingPurchase = "Purchasing.Purchase";
inline constexpr std::string_view AdsInitialize = "Ads.Initialize";
inline constexpr std::string_view AdsLoad = "Ads.Load";
inline constexpr std::string_view AdsShow = "Ads.Show";

} // namespace services::local
