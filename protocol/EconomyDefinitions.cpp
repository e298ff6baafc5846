/*
 * Turns the economy's JSON into checked definitions and back, and looks entries up by id. Parse
 * reads currencies, then items, then purchases, because each cost and reward must name something
 * already read. The first fault throws, so a caller gets either a complete configuration or none.
 * The helpers take a `where` text that grows as parsing goes deeper, which lets an error point at
 * the entry at fault.
 */
#include "protocol/EconomyDefinitions.hpp"

#include "protocol/TextRules.hpp"

#include <set>
#include <stdexcept>

namespace protocol {
namespace {

using nlohmann::json;

// Tests for the field first, since indexing a const JSON object with a missing key is undefined.
// An optional field may be absent, giving an empty string, but one that is present must still be
// text.
std::string Text(const json& obj, const char* field, const std::string& where, bool required = true) {
    if (!obj.contains(field)) {
        if (required) {
            throw std::runtime_error(where + ": missing \"" + field + "\".");
        }
        return {};
    }
    if (!obj[field].is_string()) {
        throw std::runtime_error(where + ": \"" + field + "\" must be text.");
    }
    return obj[field].get<std::string>();
}

// Returns a reference into `doc`, or to one shared empty array when the field is absent, so `doc`
// must outlive the result. A missing list therefore counts as empty, while an explicit null is
// refused.
const json& Array(const json& doc, const char* field, const std::string& where) {
    static const json empty = json::array();
    if (!doc.contains(field)) {
        return empty;
    }
    if (!doc[field].is_array()) {
        throw std::runtime_error(where + ": \"" + field + "\" must be an array.");
    }
    return doc[field];
}

std::string Id(const json& obj, const std::string& where) {
    // Checked ahead of the id, because `contains` is simply false on a non-object and the error
    // would wrongly speak of a missing id.
    if (!obj.is_object()) {
        throw std::runtime_error(where + ": every entry must be an object.");
    }
    std::string id = Text(obj, "id", where);
    if (!TextRules::IsIdentifier(id, 64)) {
        throw std::runtime_error(where + ": id \"" + id + "\" must be 1 to 64 letters, digits, '_' or '-'.");
    }
    return id;
}

json AmountsJson(const std::vector<ResourceAmount>& amounts) {
    json out = json::array();
    // `out` has to be an array already: only then is the braced pair list appended as one object
    // per amount.
    for (const auto& a : amounts) out.push_back({{"id", a.id}, {"amount", a.amount}});
    return out;
}

} // namespace

EconomyDefinitions EconomyDefinitions::Parse(const json& doc, const std::string& sourceName) {
    if (!doc.is_object()) {
        throw std::runtime_error(sourceName + ": expected a JSON object.");
    }
    EconomyDefinitions config;
    std::set<std::string> ids;
    // Currencies and items both go through this one set, so an item cannot reuse a currency's id.
    auto claim = [&](const std::string& id, const std::string& where) {
        if (!ids.insert(id).second) {
            throw std::runtime_error(where + ": id \"" + id + "\" is defined twice.");
        }
    };
    for (const json& c : Array(doc, "currencies", sourceName)) {
        std::string where = sourceName + ": currency";
        // The id is read before `where` is extended, so a bad id is reported as "currency" and
        // later faults as, for example, "currency COIN".
        CurrencyDefinition def{Id(c, where), "", 0};
        where += " " + def.id;
        claim(def.id, where);
        def.name = Text(c, "name", where, false);
        if (c.contains("initial")) {
            // The type test comes first, so the conversion runs only on integers; 5.0 is a
            // floating-point value in JSON and is refused.
            if (!c["initial"].is_number_integer() || c["initial"].get<std::int64_t>() < 0) {
                throw std::runtime_error(where + ": \"initial\" must be a whole number of 0 or more.");
            }
            def.initial = c["initial"].get<std::int64_t>();
        }
        config.currencies_.push_back(std::move(def));
    }
    for (const json& item : Array(doc, "inventoryItems", sourceName)) {
        std::string where = sourceName + ": item";
        InventoryItemDefinition def{Id(item, where), "", nullptr};
        where += " " + def.id;
        claim(def.id, where);
        def.name = Text(item, "name", where, false);
        if (item.contains("customData")) {
            def.customData = item["customData"];
            // An explicit null is accepted and ends up the same as leaving the field out.
            if (!def.customData.is_null() && !def.customData.is_object()) {
                throw std::runtime_error(where + ": \"customData\" must be an object or null.");
            }
        }
        config.items_.push_back(std::move(def));
    }
    // Purchases have a set of their own, so a purchase may share its id with a currency or an
    // item.
    std::set<std::string> purchaseIds;
    for (const json& p : Array(doc, "virtualPurchases", sourceName)) {
        std::string where = sourceName + ": purchase";
        VirtualPurchaseDefinition def{Id(p, where), "", {}, {}};
        where += " " + def.id;
        if (!purchaseIds.insert(def.id).second) {
            throw std::runtime_error(where + ": defined twice.");
        }
        def.name = Text(p, "name", where, false);
        for (const char* listName : {"costs", "rewards"}) {
            // Either list may be missing or empty, so a purchase without costs is valid.
            for (const json& r : Array(p, listName, where)) {
                std::string rwhere = where + " " + listName;
                ResourceAmount amount{Id(r, rwhere), 0};
                // Looks in the items parsed above; the result also decides whether the item limit
                // applies below.
                bool isItem = config.FindItem(amount.id) != nullptr;
                if (!isItem && !config.FindCurrency(amount.id)) {
                    throw std::runtime_error(rwhere + ": \"" + amount.id + "\" is neither a currency nor an item.");
                }
                if (!r.contains("amount") || !r["amount"].is_number_integer() || r["amount"].get<std::int64_t>() < 1) {
                    throw std::runtime_error(rwhere + ": \"amount\" must be a whole number of 1 or more.");
                }
                amount.amount = r["amount"].get<std::int64_t>();
                // The limit holds for items only: 1000 of an item passes and 1001 throws, while a
                // currency amount may be larger.
                if (isItem && amount.amount > MaxItemAmount) {
                    throw std::runtime_error(rwhere + ": at most 1000 items per cost or reward.");
                }
                (std::string_view(listName) == "costs" ? def.costs : def.rewards).push_back(amount);
            }
        }
        config.purchases_.push_back(std::move(def));
    }
    return config;
}

// Writes defaults out in full, such as an empty name or an initial of 0, and Parse reads them back
// to the same values.
json EconomyDefinitions::ToJson() const {
    json currencies = json::array();
    for (const auto& cur : currencies_) {
        currencies.push_back({{"id", cur.id}, {"name", cur.name}, {"initial", cur.initial}});
    }
    json items = json::array();
    for (const auto& item : items_) {
        json i = {{"id", item.id}, {"name", item.name}};
        // Left out when null, which Parse turns back into null.
        if (!item.customData.is_null()) i["customData"] = item.customData;
        items.push_back(std::move(i));
    }
    json purchases = json::array();
    for (const auto& p : purchases_) {
        purchases.push_back(
            {{"id", p.id}, {"name", p.name}, {"costs", AmountsJson(p.costs)}, {"rewards", AmountsJson(p.rewards)}});
    }
    return {{"currencies", currencies}, {"inventoryItems", items}, {"virtualPurchases", purchases}};
}

// Scans in file order and gives nullptr for an unknown id. The pointer leads into this object's
// own vector, so it must not be used after the object is destroyed or assigned to; the same holds
// for the two lookups below.
const CurrencyDefinition* EconomyDefinitions::FindCurrency(std::string_view id) const {
    for (const auto& c : currencies_) {
        if (c.id == id) return &c;
    }
    return nullptr;
}

const InventoryItemDefinition* EconomyDefinitions::FindItem(std::string_view id) const {
    for (const auto& i : items_) {
        if (i.id == id) return &i;
    }
    return nullptr;
}

const VirtualPurchaseDefinition* EconomyDefinitions::FindPurchase(std::string_view id) const {
    for (const auto& p : purchases_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

} // namespace protocol
