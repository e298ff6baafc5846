#pragma once
// What boards show of a player besides the score: the public id and the
// display name, for every player of every loaded period (a million and more
// on a big board). Each player gets a card, numbered from 0, once; a board's
// entry keeps only that number. The texts sit one after another in large
// blocks, about their own length each instead of a map node and a string
// apiece; a rename writes the new text and the old one's room is given back
// when the blocks are compacted (once the dead texts outweigh the live ones),
// so renames cannot grow memory without bound.
//
// Safe from any thread. The texts and the map from players to cards have a
// lock each: a board's readers share the texts' lock (Read) and never need
// the map, so neither the map's growth nor a period's load joining its names
// (a block of rows at a time) holds them up; writers hold the texts' lock
// alone only to append.

#include "server/util/ChunkedVector.hpp"
#include "server/util/FlatIntMap.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class PlayerDirectory {
public:
    using CardId = std::uint32_t;

    /// A card's texts; they stay valid while the Reading that gave them is held.
    struct Card {
        std::string_view publicId;
        std::optional<std::string_view> displayName;
    };
    /// A player's card as read from the database.
    struct NewCard {
        std::int64_t player = 0;
        std::string publicId;
        std::optional<std::string> displayName;
    };

    /// Cards read under a shared hold of the directory.
    class Reading {
    public:
        explicit Reading(const PlayerDirectory& directory) : directory_(directory), lock_(directory.mutex_) {}
        Card operator()(CardId card) const { return directory_.CardAt(card); }

    private:
        const PlayerDirectory& directory_;
        std::shared_lock<std::shared_mutex> lock_;
    };
    Reading Read() const { return Reading(*this); }

    /// The card of this player, when the directory has one.
    std::optional<CardId> Find(std::int64_t player) const;
    /// Adds the players that have no card yet and appends every card's id to
    /// `ids` (an existing card keeps its texts: a rename since the cards were
    /// read is already in it). Each player at most once a call.
    void Join(const std::vector<NewCard>& cards, std::vector<CardId>& ids);
    CardId Join(const NewCard& card);
    /// The player's name from now on; adds the card when there is none.
    void Rename(std::int64_t player, std::string_view publicId, const std::optional<std::string>& displayName);
    /// Room for this many players in all before the map grows.
    void Reserve(std::size_t players);
    /// Players with a card.
    std::size_t Size() const;
    /// Bytes of text blocks held: at most about twice the live texts, however many renames.
    std::size_t TextBytes() const;

private:
    /// Where a card's texts are: the public id, then the name.
    struct Ref {
        std::uint32_t block = 0;
        std::uint32_t offset = 0;
        std::uint16_t idLength = 0;
        /// NoName when the player has none.
        std::uint16_t nameLength = 0;
    };
    static constexpr std::uint16_t NoName = 0xFFFF;
    static constexpr std::size_t BlockBytes = std::size_t(1) << 20;

    Card CardAt(CardId card) const;
    /// Under both locks: a new card.
    CardId Add(std::string_view publicId, const std::optional<std::string>& displayName);
    Ref Store(std::string_view publicId, const std::optional<std::string>& displayName);
    /// Rewrites the live texts into fresh blocks when dead ones outweigh them.
    void CompactIfWasteful();

    /// Taken before mutex_ when both are needed.
    mutable std::shared_mutex mapMutex_;
    FlatIntMap<std::int64_t, CardId> byPlayer_;
    /// Guards the cards and their texts.
    mutable std::shared_mutex mutex_;
    ChunkedVector<Ref> refs_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = 0; // bytes of the last block in use
    std::size_t liveBytes_ = 0;
    std::size_t deadBytes_ = 0;
};

} // namespace server
