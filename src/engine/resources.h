#pragma once
// Content loaded by resource path: "Settings/GameSettings" is
// <content root>/Settings/GameSettings.json.
#include <optional>
#include <string>

namespace engine {

class Resources {
public:
    static void SetRoot(const std::string& contentDir);
    static const std::string& Root();
    // Full file path of a resource path with the given extension (".json" by default).
    static std::string PathOf(const std::string& resourcePath, const std::string& ext = ".json");
    // The file's bytes, or nullopt when it cannot be read.
    static std::optional<std::string> LoadText(const std::string& resourcePath,
                                               const std::string& ext = ".json");
};

}  // namespace engine
