#pragma once
// The state dump: the game's state as JSON with fixed keys, read by scripts and tools.
#include <string>

#include <nlohmann/json.hpp>

namespace scenes {

nlohmann::json DumpState();
// Writes the dump to a file; false with a logged reason when it cannot be written.
bool WriteStateDump(const std::string& path);

}  // namespace scenes
