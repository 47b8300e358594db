#pragma once
// The game's log: three levels, plain messages. Tests read the kept entries.
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    static void Write(LogLevel level, const std::string& message);

    // Entries kept in memory (the newest few thousand), for tests and the developer panel.
    static const std::vector<LogEntry>& Entries();
    static bool Contains(const std::string& text, LogLevel level);
    static bool Contains(const std::string& text);
    static void Clear();

    // Which levels are echoed to stderr (default: warnings and errors).
    static void SetEchoLevel(LogLevel minimum);
    static void SetEcho(bool on);
};

}  // namespace engine
