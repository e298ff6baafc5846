/*
 * Builds two report sections that ask the embedded backend for its own records at the time a
 * section runs, not when it is made. Both hold the raw backend pointer, so the suite must outlive
 * the report.
 */
#include "BackendReport.hpp"

#include "services/inprocess/InProcessServiceSuite.hpp"

#include <map>
#include <string>
#include <vector>

namespace daylily {

RunReport::Section SavedDataReport(services::InProcessServiceSuite* backend) {
    return [backend](engine::JsonValue& j) {
        static const std::vector<std::string> keys = {"DailyHighScore", "DailyHighScoreDate", "OverallHighScore",
                                                      "totalCollectedScore"};
        std::optional<std::map<std::string, std::string>> held = backend ? backend->HeldData(keys) : std::nullopt;
        engine::JsonValue saved = engine::JsonValue::object();
        for (const std::string& key : keys) {
            // The empty iterator only gives both branches one type; the next line tests `held`
            // before it compares `it`.
            auto it = held ? held->find(key) : std::map<std::string, std::string>::const_iterator();
            saved[key] = held && it != held->end() ? engine::JsonValue(it->second) : engine::JsonValue(nullptr);
        }
        // Two kinds of null: all of `saved` when nothing could be read, a single key when that key
        // has no value.
        j["saved"] = held ? saved : engine::JsonValue(nullptr);
    };
}

RunReport::Section ServerBalancesReport(services::InProcessServiceSuite* backend) {
    return [backend](engine::JsonValue& j) {
        std::optional<std::vector<services::PlayerBalance>> held = backend ? backend->HeldBalances() : std::nullopt;
        if (!held) {
            j["server"] = {{"balances", nullptr}};
            return;
        }
        // Both currencies start as null, so one without a balance still shows; balances in other
        // currencies are dropped.
        engine::JsonValue balances = {{"COIN", nullptr}, {"RUBY", nullptr}};
        for (const services::PlayerBalance& b : *held) {
            if (balances.contains(b.CurrencyId)) balances[b.CurrencyId] = b.Balance;
        }
        j["server"] = {{"balances", balances}};
    };
}

} // namespace daylily
