#pragma once
// The provider account a sign-in stand-in is signed in to on this device,
// kept in a file of the data folder, as a phone keeps the account signed in
// to its provider: every start of the game on the same folder logs in to the
// same account, so a player linked to it comes back as the same player.

#include <filesystem>
#include <string>

namespace services {

class DeviceAccountFile {
public:
    explicit DeviceAccountFile(std::filesystem::path file);

    /// The account id stored in the file; when there is none, or the file does
    /// not hold a valid id, `fresh` is stored (logged when it cannot be) and returned.
    std::string LoadOrStore(const std::string& fresh) const;

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
};

} // namespace services
