#pragma once
// Misuse of the save database: opening twice, using a closed connection, an unbalanced
// transaction, a stored value that does not read back. Messages begin with "DB: ".
#include <stdexcept>
#include <string>

namespace game {

class DBException : public std::runtime_error {
public:
    explicit DBException(const std::string& message, std::string detail = {})
        : std::runtime_error(message), _detail(std::move(detail)) {}
    // What SQLite or the value reader said, when there is more to tell than the message.
    const std::string& Detail() const { return _detail; }

private:
    std::string _detail;
};

}  // namespace game
