#pragma once
// The passwords a PostgreSQL connection string carries, so that no message
// shows them: libpq quotes the text it could not parse (a whole URI, a
// percent-encoded token) in its errors, password included.
//
// A password stands in a URI's user part (postgresql://USER:PASSWORD@HOST/DB),
// in its query (?password=PASSWORD) or as a keyword (password=PASSWORD or
// password='PASS WORD'); each is taken as written and percent-decoded.

#include <string>
#include <string_view>
#include <vector>

namespace server {

class ConnectionPasswords {
public:
    explicit ConnectionPasswords(std::string_view connectionString);

    /// The text with every password in it replaced by "***".
    std::string Hide(std::string text) const;

private:
    void Add(std::string_view password);

    std::vector<std::string> passwords_;
};

} // namespace server
