#pragma once
// What the game asks of the application: its data folder, device, language, version.
#include <functional>
#include <string>

namespace engine {

class Application {
public:
    // The persistent data folder (XDG data home / metro-boroughs, or --data-dir).
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(const std::string& dir);
    // The default folder when none is set: $XDG_DATA_HOME/metro-boroughs or
    // ~/.local/share/metro-boroughs.
    static std::string DefaultDataPath();

    // Made once, stored in the data folder as "device-id", the same on every later run.
    static std::string DeviceUniqueIdentifier();

    // The system language as the platform's language name ("English", "German",
    // "ChineseSimplified", ...), from LC_ALL / LC_MESSAGES / LANG, or the override.
    static std::string SystemLanguage();
    static void SetSystemLanguageOverride(const std::string& name);  // empty: none
    // Maps a POSIX locale name such as "de_DE.UTF-8" to a language name.
    static std::string LanguageNameFromLocale(const std::string& locale);

    // The decimal separator of the device's number format ("." or ",").
    static char DecimalSeparator();
    static void SetDecimalSeparatorOverride(char c);  // 0: none

    static std::string Version();
    static std::string Identifier();

    // Opening a link goes through the platform; tests may replace the opener.
    static void OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
};

}  // namespace engine
