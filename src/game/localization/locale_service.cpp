/*
 * Loads the language tables and answers text lookups by id through one shared instance. Init fills
 * the English fallback table, then picks a language from the command line, the saved choice or the
 * system, in that order. Load is the common path of every switch: it resolves the name to a code,
 * reads the file, merges it into the current table, raises onLanguageChanged and reruns the
 * registered field functions. The language store and the command-line name live outside the
 * instance, so they survive DestroyInstance and are read again by the next Init.
 */
#include "game/localization/locale_service.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace game {
namespace {

// A function-local static is built on the first call, whatever the order in which other static
// objects are initialised. A null pointer means that no service exists at the moment.
std::unique_ptr<LocaleService>& InstanceRef() {
    static std::unique_ptr<LocaleService> instance;
    return instance;
}

LocaleService::LanguageStore& StoreRef() {
    static LocaleService::LanguageStore store;
    return store;
}

std::string& CommandLineRef() {
    static std::string name;
    return name;
}

std::string ResourcePathOf(const std::string& code) { return "Localization/text_" + code; }

// An empty string counts as blank, because all_of is true for an empty range. Only ASCII white
// space is recognised; a no-break space in UTF-8 makes the text non-blank.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    });
}

// Length of the UTF-8 sequence that starts with `lead` (1 for stray bytes).
size_t Utf8Length(unsigned char lead) {
    // For example 0xD0 gives 2, 0xE3 gives 3 and 0xF0 gives 4. Continuation bytes such as 0x80,
    // and 0xC0 and 0xC1, which start no valid sequence, give 1; so do 0xF5 and above, through the
    // upper bound in the second test.
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& LocaleService::SupportedLanguages() {
    // The codes go into the resource path exactly as written, hyphen or underscore included:
    // "ES_LA" loads "Localization/text_ES_LA". The names are what the language store saves, so
    // after renaming one, an earlier saved choice is no longer found and English is used.
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"English", "EN"},
        {"Russian", "RU"},
        {"German", "DE"},
        {"Spanish", "ES-EU"},
        {"French", "FR"},
        {"Spanish(LATAM)", "ES_LA"},
        {"Portuguese", "PT-EU"},
        {"Portuguese(BR)", "PT-BR"},
        {"Korean", "KO"},
        {"Japanese", "JA"},
        {"ChineseSimplified", "ZH-S"},
        {"ChineseTraditional", "ZH-T"},
        {"Italian", "IT"},
        {"Thai", "TH"},
        {"Indonesian", "ID"},
        {"Vietnamese", "VI"},
        {"Polish", "PL"},
        {"Turkish", "TR"},
    };
    return table;
}

std::vector<std::string> LocaleService::LanguageNames() {
    std::vector<std::string> names;
    for (const auto& [name, code] : SupportedLanguages()) names.push_back(name);
    return names;
}

std::string LocaleService::LanguageNamesList() {
    std::string out;
    for (const auto& [name, code] : SupportedLanguages()) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

// The match is exact and case-sensitive: "German" gives "DE", while "german" gives nullopt.
std::optional<std::string> LocaleService::GetLanguageCode(const std::string& lang) {
    for (const auto& [name, code] : SupportedLanguages())
        if (name == lang) return code;
    return std::nullopt;
}

bool LocaleService::SetCommandLineLanguage(const std::string& name) {
    if (!GetLanguageCode(name)) return false;
    CommandLineRef() = name;
    // A running service switches at once, with store off so the saved choice stays as it is. If
    // there is none yet, Init picks the name up when the service is created.
    if (HasInstance()) Instance().Load(name, false, {});
    return true;
}

void LocaleService::ClearCommandLineLanguage() { CommandLineRef().clear(); }
const std::string& LocaleService::CommandLineLanguage() { return CommandLineRef(); }

void LocaleService::SetLanguageStore(LanguageStore store) { StoreRef() = std::move(store); }

LocaleService& LocaleService::Instance() {
    auto& instance = InstanceRef();
    if (!instance) {
        // The pointer is set before Init runs, so a call to Instance() made during Init, for
        // example from a store callback, gets this object and does not start a second one.
        instance.reset(new LocaleService());
        instance->Init();
    }
    return *instance;
}

bool LocaleService::HasInstance() { return InstanceRef() != nullptr; }
void LocaleService::DestroyInstance() { InstanceRef().reset(); }

LocaleService::LocaleService() = default;
LocaleService::~LocaleService() = default;

void LocaleService::Init() {
    if (!LoadFile("EN", defaultLocales))
        engine::Log::Error("The English texts could not be loaded; texts will show their ids");
    engine::Log::Info(std::string("Default Language changed: ") + DefaultLanguage);

    if (!CommandLineRef().empty()) {
        Load(CommandLineRef(), false, {});
    } else {
        std::string saved = StoreRef().load ? StoreRef().load() : std::string();
        // This goes through SetLanguage, so on a first run the system language is also written to
        // the store and comes back as the saved choice next time.
        SetLanguage(saved.empty() ? engine::Application::SystemLanguage() : saved);
    }
    engine::Log::Info("<color=yellow>LocaleService Run</color>");
}

bool LocaleService::ReadLocales(const std::string& content, const std::string& where,
                                std::map<std::string, LocaleData>& into) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(content);
    } catch (const nlohmann::json::parse_error& e) {
        engine::Log::Error("Localization file " + where + " is not valid JSON: " + e.what());
        return false;
    }
    if (!doc.is_array()) {
        engine::Log::Error("Localization file " + where +
                           " must hold a JSON array of {\"id\", \"text\"} objects");
        return false;
    }
    // Elements are gathered here first and reach `into` only after the whole array has been read.
    // When an id occurs twice in the file, the later element wins.
    std::map<std::string, LocaleData> read;
    for (size_t i = 0; i < doc.size(); ++i) {
        const auto& el = doc[i];
        const std::string at = "Localization file " + where + ", element " + std::to_string(i);
        if (!el.is_object()) {
            engine::Log::Warning(at + " is not an object; skipped");
            continue;
        }
        auto id = el.find("id");
        if (id == el.end()) continue;
        if (!id->is_string()) {
            engine::Log::Warning(at + ": \"id\" is not a string; skipped");
            continue;
        }
        // A lone space counts as blank, so an element without a usable text keeps its id in the
        // table and GetString answers with the English text.
        std::string text = " ";
        auto t = el.find("text");
        if (t != el.end()) {
            if (t->is_string())
                text = t->get<std::string>();
            else
                engine::Log::Warning(at + " (\"" + id->get<std::string>() +
                                     "\"): \"text\" is not a string; the English text is used");
        }
        std::string key = id->get<std::string>();
        read[key] = LocaleData{key, std::move(text)};
    }
    for (auto& [key, data] : read) into[key] = std::move(data);
    return true;
}

// False covers a missing file, broken JSON and a document that is not an array. An empty array is
// a success that adds nothing.
bool LocaleService::LoadFile(const std::string& code, std::map<std::string, LocaleData>& into) {
    const std::string resource = ResourcePathOf(code);
    const std::string file = engine::Resources::PathOf(resource);
    auto content = engine::Resources::LoadText(resource);
    if (!content) {
        engine::Log::Error("Localization file " + file + " is missing");
        return false;
    }
    return ReadLocales(*content, file, into);
}

std::pair<std::string, std::string> LocaleService::SetLanguage(
    const std::string& lang, const std::function<void()>& callback) {
    return Load(lang, true, callback);
}

std::pair<std::string, std::string> LocaleService::Load(const std::string& lang, bool store,
                                                        const std::function<void()>& callback) {
    _currentLanguage = lang;
    // The requested name is stored before it is checked against the table, so the store can hold
    // an unsupported name while English is in use.
    if (store && StoreRef().save) StoreRef().save(lang);

    auto code = GetLanguageCode(_currentLanguage);
    if (!code) {
        engine::Log::Warning("Language \"" + lang + "\" is not supported; English is used");
        _currentLanguage = DefaultLanguage;
        code = "EN";
    }

    std::map<std::string, LocaleData> loaded;
    // A language whose file fails is replaced by English: with the Thai file missing, the result
    // is ("English", "EN"). The code test avoids reading the English file a second time when it
    // was the one that failed.
    if (!LoadFile(*code, loaded) && *code != "EN") {
        _currentLanguage = DefaultLanguage;
        code = "EN";
        loaded.clear();
        LoadFile(*code, loaded);
    }
    _currentCode = *code;
    for (auto& [key, data] : loaded) {
        // The test has to come before operator[] creates the entry; that way an id enters
        // _insertOrder once, however many languages are loaded. Within one load the ids arrive
        // sorted, since `loaded` is a std::map.
        if (_locales.find(key) == _locales.end()) _insertOrder.push_back(key);
        _locales[key] = std::move(data);
    }

    // The table, name and code are all final by now, so listeners can read them. The callback runs
    // last and finds the event raised and the registered fields already refreshed.
    onLanguageChanged.Raise();
    engine::Log::Info("Language changed: " + lang + ", result: " + _currentLanguage);
    RunLocalizedFieldAction();
    if (callback) callback();
    return {_currentLanguage, _currentCode};
}

// The English table is consulted only for blank texts. An id missing from the current table yields
// the error marker, which is not blank and is returned as it stands, even if English has the id.
std::string LocaleService::GetString(const std::string& localeId) const {
    std::string text = "[Error=" + localeId + "]";
    if (auto it = _locales.find(localeId); it != _locales.end()) text = it->second.Text;
    if (IsBlank(text)) {
        if (auto it = defaultLocales.find(localeId); it != defaultLocales.end())
            return it->second.Text;
    }
    return text;
}

std::vector<std::string> LocaleService::GetStringArray(const std::string& localeId,
                                                       char delimiter) const {
    std::vector<std::string> parts;
    std::string text = GetString(localeId);
    size_t start = 0;
    // The piece after the last delimiter is added before leaving, so the result has at least one
    // element: "a,,b" split at a comma gives "a", "" and "b", and an empty text gives one empty
    // piece.
    while (true) {
        size_t at = text.find(delimiter, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    return parts;
}

// Changes only the current table, not the English fallback. A later load that contains the id
// overwrites the value.
void LocaleService::SetString(const std::string& localeId, const std::string& value) {
    if (_locales.find(localeId) == _locales.end()) _insertOrder.push_back(localeId);
    _locales[localeId] = LocaleData{localeId, value};
}

bool LocaleService::IsContainsLocale(const std::string& localeId) const {
    return _locales.find(localeId) != _locales.end();
}

void LocaleService::AddLocalizedFieldAction(const std::shared_ptr<LocalizedTextField>& element,
                                            std::function<std::string()> func) {
    if (!element || !func) return;
    // The text is set at once, so the element does not wait for the next language change. Pairs
    // are not checked for duplicates: an element added twice keeps both functions, and on a
    // refresh the later one decides its text.
    element->SetText(func());
    _fieldActions.push_back(FieldAction{element, std::move(func)});
}

void LocaleService::RunLocalizedFieldAction() {
    size_t i = 0;
    while (i < _fieldActions.size()) {
        auto element = _fieldActions[i].element.lock();
        if (!element) {
            // Erasing moves the next pair into position i, so i is not advanced here; otherwise
            // that pair would be skipped.
            _fieldActions.erase(_fieldActions.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        element->SetText(_fieldActions[i].func());
        ++i;
    }
}

std::string LocaleService::PrintCharList() const {
    std::string out;
    std::set<std::string> seen;
    for (const auto& id : _insertOrder) {
        auto it = _locales.find(id);
        if (it == _locales.end()) continue;
        const std::string& text = it->second.Text;
        for (size_t i = 0; i < text.size();) {
            // Capping at the bytes left keeps a sequence cut off at the end of the text inside it.
            // The length is at least 1, so the loop always advances.
            size_t n = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
            std::string ch = text.substr(i, n);
            if (seen.insert(ch).second) out += ch;
            i += n;
        }
    }
    engine::Log::Info(out);
    return out;
}

}  // namespace game
