/*
 * Keeps log entries in one process-wide list and echoes those at or above a chosen level to
 * stderr. The level helpers all go through Write, and the queries read the same list; echo
 * settings do not affect what is kept.
 */
#include "engine/log.h"

#include <cstdio>

namespace engine {
namespace {
constexpr size_t kKept = 4096;
// A function-local static is built on first use, so logging also works while other globals are
// still being initialised.
std::vector<LogEntry>& Store() {
    static std::vector<LogEntry> entries;
    return entries;
}
LogLevel g_echoLevel = LogLevel::Warning;
bool g_echo = true;
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Info(const std::string& m) { Write(LogLevel::Info, m); }
void Log::Warning(const std::string& m) { Write(LogLevel::Warning, m); }
void Log::Error(const std::string& m) { Write(LogLevel::Error, m); }

void Log::Write(LogLevel level, const std::string& message) {
    auto& s = Store();
    // At 4096 entries the oldest 2048 go at once, so the costly shift of the vector happens
    // rarely.
    if (s.size() >= kKept) s.erase(s.begin(), s.begin() + kKept / 2);
    s.push_back({level, message});
    if (g_echo && static_cast<int>(level) >= static_cast<int>(g_echoLevel))
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
}

const std::vector<LogEntry>& Log::Entries() { return Store(); }

bool Log::Contains(const std::string& text, LogLevel level) {
    for (auto& e : Store())
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

bool Log::Contains(const std::string& text) {
    for (auto& e : Store())
        if (e.message.find(text) != std::string::npos) return true;
    return false;
}

void Log::Clear() { Store().clear(); }
void Log::SetEchoLevel(LogLevel minimum) { g_echoLevel = minimum; }
void Log::SetEcho(bool on) { g_echo = on; }

}  // namespace engine
