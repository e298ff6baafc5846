/*
 * Writes the number of bookings still queued, or 0 when no queue exists.
 */
#include "game/profile/BookingQueueReport.hpp"

#include "game/profile/BookingQueue.hpp"

namespace game {

void WriteBookingQueueReport(engine::JsonValue& j) {
    const BookingQueue* queue = BookingQueue::Instance();
    j["pending"] = queue ? queue->Pending() : 0;
}

} // namespace game
