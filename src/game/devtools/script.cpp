/*
 * Turns script text into a list of commands, or into a single error. Load reads the file and hands
 * its text to Parse, which cuts it into lines, strips comments and blanks, and lets ParseLine fill
 * one command per remaining line. The helpers return an error message or nullopt, and Parse adds
 * the file name and line number to it. CheckStations is a separate, later pass, because it needs a
 * map to ask about station ids.
 */
#include "game/devtools/script.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace game {

namespace {

using Kind = ScriptCommand::Kind;

// The cast is needed because isspace is undefined for negative char values, which bytes outside
// ASCII can be.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The line without its comment: a '#' at the start of a word ends the line.
std::string_view StripComment(std::string_view line) {
    // "tap 3 # first" is cut after the 3, while "press Button#2" keeps its '#' because no space
    // precedes it.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
    return line;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsSpace(s[i])) ++i;
        size_t start = i;
        while (i < s.size() && !IsSpace(s[i])) ++i;
        if (i > start) out.emplace_back(s.substr(start, i - start));
    }
    return out;
}

// A whole decimal number with nothing around it; false on signs, fractions and overflow.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    // from_chars accepts a leading minus for signed types, so the first character must be a digit.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check refuses "12x" and "1.5", where from_chars stops early with success. In that
    // case `out` has already been written, so callers must not use it after a false return.
    return ec == std::errc() && end == text.data() + text.size();
}

// Digits with an optional fraction ("90", "1.5"); no exponents, no signs, no "inf".
bool ParseMinutes(const std::string& text, double& out) {
    // The characters are screened first because from_chars for doubles would also take "1e5",
    // "inf" or a minus sign.
    size_t digits = 0, dots = 0;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) ++digits;
        else if (c == '.') ++dots;
        else return false;
    }
    // Requires a digit on both sides of the dot, so ".5" and "5." are refused.
    if (digits == 0 || dots > 1 || text.front() == '.' || text.back() == '.') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// One command's row, used for lookup, argument count and messages. `arguments` must equal the
// number of words in `form`, since CheckArity picks the missing word out of `form` by position.
struct Usage {
    const char* verb;
    const char* form;  // the arguments, as shown in messages
    size_t arguments;
};

constexpr Usage kUsages[] = {
    {"wait", "FRAMES", 1},          {"tap", "STATION_ID", 1},
    {"drag", "STATION_ID STATION_ID", 2}, {"press", "BUTTON_NAME", 1},
    {"focus", "lost|gained", 1},    {"clock", "+MINUTES", 1},
    {"screenshot", "FILE", 1},      {"dump", "FILE", 1},
};

const Usage* FindUsage(const std::string& verb) {
    for (const Usage& u : kUsages)
        if (verb == u.verb) return &u;
    return nullptr;
}

std::string UsageText(const Usage& u) { return std::string(u.verb) + " " + u.form; }

// The missing or first extra argument, told against the command's form.
std::optional<std::string> CheckArity(const Usage& u, const std::vector<std::string>& words) {
    // The verb itself is words[0] and is not counted.
    size_t given = words.size() - 1;
    if (given < u.arguments) {
        std::string form = u.form;
        std::vector<std::string> parts = Words(form);
        // For "drag 4", one argument is given, so parts[1] names the second STATION_ID as missing.
        return "missing " + parts[given] + " (usage: " + UsageText(u) + ")";
    }
    if (given > u.arguments)
        return "unexpected '" + words[u.arguments + 1] + "' after " + UsageText(u);
    return std::nullopt;
}

std::optional<std::string> ParseStation(const std::string& verb, const std::string& text, int& out) {
    if (!ParseWhole(text, out) || out < 1)
        return verb + " needs a station id (a whole number from 1), not '" + text + "'";
    return std::nullopt;
}

// Fills `cmd` from the words of one line; the error message when the line is bad.
std::optional<std::string> ParseLine(std::string_view content, ScriptCommand& cmd) {
    // The content must hold at least one word, since words[0] is read unchecked; Parse guarantees
    // this by skipping blank lines.
    std::vector<std::string> words = Words(content);
    const std::string& verb = words[0];
    const Usage* usage = FindUsage(verb);
    if (!usage)
        return "unknown command '" + verb +
               "' (one of: wait, tap, drag, press, focus, clock, screenshot, dump)";

    // Handled ahead of CheckArity, which would refuse the second word of a name. Cutting the verb
    // from the raw content, not rejoining the words, keeps the spacing inside the name.
    if (verb == "press") {
        // Object names may hold spaces: the name is the rest of the line.
        std::string_view name = Trim(Trim(content).substr(verb.size()));
        if (name.empty()) return "missing BUTTON_NAME (usage: press BUTTON_NAME)";
        cmd.kind = Kind::Press;
        cmd.argument = std::string(name);
        return std::nullopt;
    }
    if (auto err = CheckArity(*usage, words)) return err;
    const std::string& arg = words[1];

    if (verb == "wait") {
        cmd.kind = Kind::Wait;
        // Gives "-5" a message of its own; "-x" falls through to the general one below. The 5 left
        // in cmd.frames does no harm, as Parse drops the command on error.
        if (!arg.empty() && arg[0] == '-' && ParseWhole(arg.substr(1), cmd.frames))
            return "wait needs 0 or more frames, not " + arg;
        if (!ParseWhole(arg, cmd.frames))
            return "wait needs a whole number of frames, not '" + arg + "'";
    } else if (verb == "tap") {
        cmd.kind = Kind::Tap;
        return ParseStation(verb, arg, cmd.station);
    } else if (verb == "drag") {
        cmd.kind = Kind::Drag;
        if (auto err = ParseStation(verb, arg, cmd.station)) return err;
        if (auto err = ParseStation(verb, words[2], cmd.target)) return err;
        if (cmd.station == cmd.target) return "drag needs two different stations, not " + arg + " twice";
    } else if (verb == "focus") {
        if (arg == "lost") cmd.kind = Kind::FocusLost;
        else if (arg == "gained") cmd.kind = Kind::FocusGained;
        else return "focus needs 'lost' or 'gained', not '" + arg + "'";
    } else if (verb == "clock") {
        cmd.kind = Kind::Clock;
        // The size check refuses a lone "+". The sign is cut off before parsing because
        // ParseMinutes accepts digits and a dot only.
        if (arg.size() < 2 || arg[0] != '+' || !ParseMinutes(arg.substr(1), cmd.minutes))
            return "clock needs +MINUTES, e.g. clock +90, not '" + arg + "'";
    } else if (verb == "screenshot") {
        cmd.kind = Kind::Screenshot;
        cmd.argument = arg;
    } else if (verb == "dump") {
        cmd.kind = Kind::Dump;
        cmd.argument = arg;
    }
    return std::nullopt;
}

}  // namespace

std::string ScriptError::ToString() const {
    if (line <= 0) return fileName + ": " + message;
    return fileName + ":" + std::to_string(line) + ": " + message;
}

Script Script::Parse(std::string_view text, const std::string& fileName) {
    Script script;
    script._fileName = fileName;
    int lineNo = 0;
    size_t pos = 0;
    // With <=, text that ends in a newline yields one last empty line, which is skipped. At the
    // end of the text, pos becomes size + 1 and the loop stops.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Trimming also removes the '\r' of Windows line endings, which would otherwise stick to
        // the last argument.
        std::string_view content = Trim(StripComment(line));
        if (content.empty()) continue;
        ScriptCommand cmd;
        cmd.line = lineNo;
        if (auto err = ParseLine(content, cmd)) {
            // Drops the commands already parsed, so a script with an error holds none and cannot
            // be played halfway.
            script._commands.clear();
            script._error = ScriptError{fileName, lineNo, *err};
            return script;
        }
        script._commands.push_back(std::move(cmd));
    }
    return script;
}

Script Script::Load(const std::string& path) {
    std::error_code ec;
    // The error_code overloads report failure through the return value instead of throwing. A
    // directory exists but is no regular file, so it gets the "not a file" message.
    if (!std::filesystem::is_regular_file(path, ec)) {
        Script script;
        script._fileName = path;
        bool exists = std::filesystem::exists(path, ec);
        script._error = ScriptError{path, 0, exists ? "cannot read the script: not a file"
                                                    : "cannot read the script: no such file"};
        return script;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Script script;
        script._fileName = path;
        script._error = ScriptError{path, 0, std::string("cannot read the script: ") + std::strerror(errno)};
        return script;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

std::optional<ScriptError> Script::CheckStations(const std::function<bool(int)>& exists) const {
    for (const ScriptCommand& c : _commands) {
        // Stays empty for commands that name no station; a drag checks its start before its end.
        std::vector<int> ids;
        if (c.kind == ScriptCommand::Kind::Tap) ids = {c.station};
        if (c.kind == ScriptCommand::Kind::Drag) ids = {c.station, c.target};
        for (int id : ids)
            if (!exists(id)) return ScriptError{_fileName, c.line, "no station " + std::to_string(id) + " on the map"};
    }
    return std::nullopt;
}

}  // namespace game
