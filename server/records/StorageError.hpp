#pragma once
// A failure of the storage that keeps the backend's records (a database server
// gone, a query refused); SQLite's own are DatabaseError. The services turn
// both into their own "other failure" error kind; neither reaches callers of
// the backend as itself.

#include <stdexcept>
#include <string>

namespace server {

class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace server
