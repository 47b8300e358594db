/*
 * Answers the game's questions about its surroundings from environment variables, build-time
 * constants and a few file-level values. For the language and the decimal separator an override
 * wins while it is set; otherwise the first non-empty variable decides, with a fixed answer behind
 * it. The data path is remembered from its first use, and the device id lives in a file under it,
 * so a different folder has to be set before either is asked for.
 */
#include "engine/application.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/log.h"

#ifndef BOROUGHS_VERSION
#define BOROUGHS_VERSION "0.0.0"
#endif
#ifndef BOROUGHS_IDENTIFIER
#define BOROUGHS_IDENTIFIER "com.metroboroughs.game"
#endif

namespace engine {
namespace {
std::string g_dataPath;
std::string g_languageOverride;
// 0 means no override, as an empty string does for the two above.
char g_decimalOverride = 0;
std::function<void(const std::string&)> g_urlOpener;

// An unset variable becomes an empty string, so callers treat unset and empty alike; building a
// string from the null pointer is not allowed.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}
}  // namespace

const std::string& Application::PersistentDataPath() {
    // An empty path means not set, so setting an empty one brings the default back on the next
    // call.
    if (g_dataPath.empty()) g_dataPath = DefaultDataPath();
    return g_dataPath;
}

void Application::SetPersistentDataPath(const std::string& dir) { g_dataPath = dir; }

std::string Application::DefaultDataPath() {
    std::string base = Env("XDG_DATA_HOME");
    if (base.empty()) {
        std::string home = Env("HOME");
        // Without HOME the path is relative to the current folder: ./.local/share/metro-boroughs.
        base = (home.empty() ? std::string(".") : home) + "/.local/share";
    }
    return base + "/metro-boroughs";
}

std::string Application::DeviceUniqueIdentifier() {
    const std::string path = PersistentDataPath() + "/device-id";
    {
        // The inner block closes the file before it is opened again for writing below. A missing
        // file or an empty first line leads to a new id.
        std::ifstream in(path);
        std::string id;
        if (in && std::getline(in, id) && !id.empty()) return id;
    }
    std::random_device rd;
    std::ostringstream ss;
    ss << std::hex;
    // The four numbers are written without leading zeros, so the id has at most 32 hex digits and
    // may be shorter: 0x1f followed by 0xa reads "1fa".
    for (int i = 0; i < 4; ++i) ss << static_cast<uint32_t>(rd());
    std::string id = ss.str();
    std::ofstream out(path, std::ios::trunc);
    if (out) out << id << "\n";
    else Log::Warning("Cannot store the device id in " + path);
    return id;
}

std::string Application::LanguageNameFromLocale(const std::string& locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX") return "English";
    // Cuts off region, encoding and variant: "de_DE.UTF-8" gives "de" and "sr@latin" gives "sr".
    // With none of these marks the whole text is kept.
    std::string lang = locale.substr(0, locale.find_first_of("_.@"));
    // Catches names such as "C.UTF-8", which become plain "C" only after the cut.
    if (lang == "C" || lang == "POSIX") return "English";
    std::string region;
    auto us = locale.find('_');
    if (us != std::string::npos) region = locale.substr(us + 1, 2);
    struct Entry { const char* code; const char* name; };
    static const Entry table[] = {
        {"af", "Afrikaans"}, {"ar", "Arabic"}, {"eu", "Basque"}, {"be", "Belarusian"},
        {"bg", "Bulgarian"}, {"ca", "Catalan"}, {"cs", "Czech"}, {"da", "Danish"},
        {"nl", "Dutch"}, {"en", "English"}, {"et", "Estonian"}, {"fo", "Faroese"},
        {"fi", "Finnish"}, {"fr", "French"}, {"de", "German"}, {"el", "Greek"},
        {"he", "Hebrew"}, {"hu", "Hungarian"}, {"is", "Icelandic"}, {"id", "Indonesian"},
        {"it", "Italian"}, {"ja", "Japanese"}, {"ko", "Korean"}, {"lv", "Latvian"},
        {"lt", "Lithuanian"}, {"nb", "Norwegian"}, {"nn", "Norwegian"}, {"no", "Norwegian"},
        {"pl", "Polish"}, {"pt", "Portuguese"}, {"ro", "Romanian"}, {"ru", "Russian"},
        {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
        {"sk", "Slovak"}, {"sl", "Slovenian"}, {"es", "Spanish"}, {"sv", "Swedish"},
        {"th", "Thai"}, {"tr", "Turkish"}, {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
        {"hi", "Hindi"},
    };
    // Chinese is handled outside the table because its name depends on the region: "zh_TW.UTF-8"
    // is Traditional, while "zh_CN" and a bare "zh" are Simplified.
    if (lang == "zh") {
        if (region == "TW" || region == "HK" || region == "MO") return "ChineseTraditional";
        return "ChineseSimplified";
    }
    for (const auto& e : table)
        if (lang == e.code) return e.name;
    return "Unknown";
}

std::string Application::SystemLanguage() {
    if (!g_languageOverride.empty()) return g_languageOverride;
    // The first non-empty variable decides, even when its language turns out to be "Unknown"; the
    // later ones are not tried.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::string v = Env(var);
        if (!v.empty()) return LanguageNameFromLocale(v);
    }
    return "English";
}

void Application::SetSystemLanguageOverride(const std::string& name) { g_languageOverride = name; }

namespace {
// Languages whose number format writes a decimal comma.
char SeparatorFromLocale() {
    // These must be spelled exactly as in the table of LanguageNameFromLocale. A name not listed
    // here, "Unknown" included, gets a point.
    static const char* comma[] = {"German", "French", "Spanish", "Italian", "Portuguese",
                                  "Russian", "Ukrainian", "Polish", "Turkish", "Dutch",
                                  "Indonesian", "Vietnamese", "Czech", "Swedish", "Danish",
                                  "Finnish", "Norwegian", "Romanian", "Hungarian", "Greek"};
    std::string lang;
    // LC_NUMERIC stands where SystemLanguage reads LC_MESSAGES, so numbers and text can differ:
    // with only LC_NUMERIC=de_DE.UTF-8 and LANG=en_US.UTF-8 set, English text goes with a decimal
    // comma.
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        std::string v = Env(var);
        if (!v.empty()) { lang = Application::LanguageNameFromLocale(v); break; }
    }
    for (const char* c : comma)
        if (lang == c) return ',';
    return '.';
}
}  // namespace

char Application::DecimalSeparator() {
    // Looked at before the cached value, so an override can be set or cleared at any time.
    if (g_decimalOverride) return g_decimalOverride;
    // The locale does not change while the game runs: look it up once.
    static const char cached = SeparatorFromLocale();
    return cached;
}

void Application::SetDecimalSeparatorOverride(char c) { g_decimalOverride = c; }

std::string Application::Version() { return BOROUGHS_VERSION; }
std::string Application::Identifier() { return BOROUGHS_IDENTIFIER; }

void Application::OpenURL(const std::string& url) {
    Log::Info("Open URL " + url);
    // With no opener set, the request is only logged.
    if (g_urlOpener) g_urlOpener(url);
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
    g_urlOpener = std::move(opener);
}

}  // namespace engine
