/*
 * Gives each player a fixed card number and keeps the card's texts in append-only blocks. Find,
 * Join and Rename go from player to number through the map, while a Reading goes from number to
 * texts without it. A rename writes the texts anew and repoints the card's Ref, so the numbers
 * held by board entries stay good. Live and dead byte counts decide when the blocks are rewritten.
 */
#include "server/leaderboards/PlayerDirectory.hpp"

#include <cstring>
#include <stdexcept>

namespace server {
namespace {

/// Dead texts are tolerated up to the live ones' size, and at least this much.
constexpr std::size_t CompactFrom = std::size_t(1) << 20;

} // namespace

std::optional<PlayerDirectory::CardId> PlayerDirectory::Find(std::int64_t player) const {
    std::shared_lock lock(mapMutex_);
    const CardId* card = byPlayer_.Find(player);
    if (!card) return std::nullopt;
    return *card;
}

std::size_t PlayerDirectory::Size() const {
    std::shared_lock lock(mapMutex_);
    return byPlayer_.Size();
}

std::size_t PlayerDirectory::TextBytes() const {
    std::shared_lock lock(mutex_);
    return blocks_.size() * BlockBytes;
}

void PlayerDirectory::Reserve(std::size_t players) {
    std::unique_lock lock(mapMutex_);
    byPlayer_.Reserve(players);
}

// The views point straight into the block, so mutex_ must be held for as long as they are used.
PlayerDirectory::Card PlayerDirectory::CardAt(CardId card) const {
    const Ref& ref = refs_[card];
    const char* text = blocks_[ref.block].get() + ref.offset;
    Card out{std::string_view(text, ref.idLength), std::nullopt};
    if (ref.nameLength != NoName) out.displayName = std::string_view(text + ref.idLength, ref.nameLength);
    return out;
}

PlayerDirectory::Ref PlayerDirectory::Store(std::string_view publicId, const std::optional<std::string>& displayName) {
    const std::size_t nameLength = displayName ? displayName->size() : 0;
    // NoName itself is refused as a length, since it marks a missing name. Two texts of at most
    // 65534 bytes make 131068, so a card always fits in a fresh block of 1048576.
    if (publicId.size() >= NoName || nameLength >= NoName) {
        throw std::length_error("A player's id or name is too long for a board.");
    }
    const std::size_t length = publicId.size() + nameLength;
    // A card's texts never span two blocks; the unused tail of the last block is simply left, and
    // counts as neither live nor dead.
    if (blocks_.empty() || used_ + length > BlockBytes) {
        if (blocks_.size() >= UINT32_MAX) throw std::length_error("The board's player names fill their room.");
        blocks_.push_back(std::make_unique<char[]>(BlockBytes));
        used_ = 0;
    }
    Ref ref{std::uint32_t(blocks_.size() - 1), std::uint32_t(used_), std::uint16_t(publicId.size()),
            displayName ? std::uint16_t(nameLength) : NoName};
    char* at = blocks_.back().get() + used_;
    std::memcpy(at, publicId.data(), publicId.size());
    if (displayName) std::memcpy(at + publicId.size(), displayName->data(), nameLength);
    used_ += length;
    liveBytes_ += length;
    return ref;
}

PlayerDirectory::CardId PlayerDirectory::Add(std::string_view publicId,
                                             const std::optional<std::string>& displayName) {
    if (refs_.Size() >= UINT32_MAX) throw std::length_error("A board holds too many players.");
    return CardId(refs_.PushBack(Store(publicId, displayName)));
}

void PlayerDirectory::Join(const std::vector<NewCard>& cards, std::vector<CardId>& ids) {
    std::unique_lock map(mapMutex_);
    // ids may already hold cards of earlier calls, so this call's results start at base.
    const std::size_t base = ids.size();
    std::vector<std::size_t> missing;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const CardId* card = byPlayer_.Find(cards[i].player);
        // The 0 only keeps the place of a missing player until the real number is known. A missing
        // player listed twice would get two cards, because the map is filled last.
        ids.push_back(card ? *card : 0);
        if (!card) missing.push_back(i);
    }
    if (missing.empty()) return;
    {
        // Readers wait only for the appends; the map grows (when it must)
        // after they are released.
        std::unique_lock texts(mutex_);
        for (std::size_t i : missing) ids[base + i] = Add(cards[i].publicId, cards[i].displayName);
    }
    for (std::size_t i : missing) byPlayer_.Set(cards[i].player, ids[base + i]);
}

PlayerDirectory::CardId PlayerDirectory::Join(const NewCard& card) {
    std::vector<CardId> id;
    Join(std::vector<NewCard>{card}, id);
    return id.front();
}

// publicId is used only when the player has no card yet; an existing card keeps the id it was
// stored with.
void PlayerDirectory::Rename(std::int64_t player, std::string_view publicId,
                             const std::optional<std::string>& displayName) {
    std::unique_lock map(mapMutex_);
    const CardId* found = byPlayer_.Find(player);
    if (!found) {
        CardId card = 0;
        {
            std::unique_lock texts(mutex_);
            card = Add(publicId, displayName);
        }
        byPlayer_.Set(player, card);
        return;
    }
    std::unique_lock texts(mutex_);
    Ref& ref = refs_[*found];
    // Measured before ref is overwritten. With a 20-byte id and a name going from 4 to 6 bytes,
    // Store adds 26 to the live count, then 24 move from live to dead.
    const std::size_t old = std::size_t(ref.idLength) + (ref.nameLength == NoName ? 0 : ref.nameLength);
    // The id is read from its old place: a new block never moves the old ones.
    ref = Store(CardAt(*found).publicId, displayName);
    liveBytes_ -= old;
    deadBytes_ += old;
    CompactIfWasteful();
}

// Needs mutex_ held alone, since the old blocks are freed at the end and views into them die. With
// 3 MiB live, 3 MiB dead is still tolerated and one byte more starts the rewrite; with little live
// text the bound is 1 MiB.
void PlayerDirectory::CompactIfWasteful() {
    if (deadBytes_ <= std::max(liveBytes_, CompactFrom)) return;
    std::vector<std::unique_ptr<char[]>> old = std::move(blocks_);
    blocks_.clear();
    used_ = BlockBytes;
    liveBytes_ = 0;
    deadBytes_ = 0;
    for (std::size_t i = 0; i < refs_.Size(); ++i) {
        // Each Ref is rewritten in place, so card numbers do not change.
        Ref& ref = refs_[i];
        const char* text = old[ref.block].get() + ref.offset;
        std::optional<std::string> name;
        if (ref.nameLength != NoName) name.emplace(text + ref.idLength, ref.nameLength);
        ref = Store(std::string_view(text, ref.idLength), name);
    }
}

} // namespace server
