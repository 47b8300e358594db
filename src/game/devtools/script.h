#pragma once
// A play script (--script FILE): one command a line, read and checked in full before the
// game starts, so a mistake on line 40 is reported before anything runs.
//
//   wait FRAMES              let this many frames pass
//   tap STATION_ID           press and release a finger on a station
//   drag STATION_ID STATION_ID   press on the first station, slide to the second, release
//   press BUTTON_NAME        click a UI button by its object name (the rest of the line)
//   focus lost | focus gained
//   clock +MINUTES           move the wall clock forward (minutes may have a fraction)
//   screenshot FILE          write a PNG of the next frame
//   dump FILE                write the state dump as it is now
//
// Blank lines are skipped; a '#' that starts a word comments out the rest of its line.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct ScriptCommand {
    enum class Kind { Wait, Tap, Drag, Press, FocusLost, FocusGained, Clock, Screenshot, Dump };
    Kind kind = Kind::Wait;
    int line = 0;          // 1-based line in the script file
    long frames = 0;       // Wait
    int station = 0;       // Tap, and the start of a Drag
    int target = 0;        // the end of a Drag
    double minutes = 0;    // Clock
    std::string argument;  // Press: the button name; Screenshot, Dump: the file
};

struct ScriptError {
    std::string fileName;
    int line = 0;  // 0 when the error is about the whole file (it cannot be read)
    std::string message;
    // "FILE:LINE: message", or "FILE: message" for a whole-file error.
    std::string ToString() const;
};

class Script {
public:
    // Checks every line; stops at the first bad one.
    static Script Parse(std::string_view text, const std::string& fileName);
    // Reads and parses a file; an unreadable file is an error of line 0.
    static Script Load(const std::string& path);

    // The first tap or drag naming a station `exists` does not know, as an error of its
    // line; nullopt when every station is on the map.
    std::optional<ScriptError> CheckStations(const std::function<bool(int)>& exists) const;

    bool ok() const { return !_error; }
    const std::optional<ScriptError>& error() const { return _error; }
    const std::vector<ScriptCommand>& commands() const { return _commands; }
    const std::string& fileName() const { return _fileName; }

private:
    std::string _fileName;
    std::vector<ScriptCommand> _commands;
    std::optional<ScriptError> _error;
};

}  // namespace game
