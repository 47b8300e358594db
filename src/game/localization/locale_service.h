#pragma once
// LocaleService: the texts of the game in the player's language.
//
// Every visible text is fetched by id. The service knows the 18 supported languages and
// their file codes, loads "Localization/text_<CODE>" (a JSON array of {"id", "text"}
// objects) for the language in use, keeps the English texts as a fallback for blank
// texts, and raises onLanguageChanged after every load.
//
// Only the codes of the language table ever become resource paths: a language name that
// comes from the save, the system or the command line is looked up in the table first,
// and an unknown name falls back to English.
//
// Text ids the game asks for by name:
//   set_language                      the current language's own name (settings window)
//   free                              free region offer / free video upgrade
//   open_regions, no_way              route hints (names of PathFindWidgetType values)
//   offline_income_h / _m / _max / _get
//   notification_title_afk2 / notification_text_afk2      offline income, id 20
//   notification_title_afk24 / notification_text_afk24    offline income, id 21
//   notification_title_return24 / notification_text_return24   return reminder 1
//   notification_title_return48 / notification_text_return48   return reminders 2..12
// The rest (loader, HUD, windows, boosters, tutorial, rate-us, game ending) are set on
// the localized items of the scene; content/Localization/text_EN.json lists them all.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "game/localization/locale_data.h"
#include "game/localization/localized_text_field.h"

namespace game {

class LocaleService {
public:
    static constexpr const char* DefaultLanguage = "English";

    // Where the player's language choice is kept (the user record's `language`).
    // `load` returns the saved name, or empty when there is none or the save is not
    // loaded; `save` stores a name and saves the record. Either may be empty.
    struct LanguageStore {
        std::function<std::string()> load;
        std::function<void(const std::string&)> save;
    };

    // The service, created on first use.
    static LocaleService& Instance();
    static bool HasInstance();
    // Drops the instance (end of a run, or between tests).
    static void DestroyInstance();

    // Set before the first use of Instance().
    static void SetLanguageStore(LanguageStore store);

    // The language table, in the order of the settings window's language switch.
    static const std::vector<std::pair<std::string, std::string>>& SupportedLanguages();
    static std::vector<std::string> LanguageNames();
    // "English, Russian, German, ..." for messages that list the valid names.
    static std::string LanguageNamesList();
    // The table's code for a name, or nullopt.
    static std::optional<std::string> GetLanguageCode(const std::string& lang);

    // --lang NAME: the language for this run, applied over the saved and the system
    // language and not written to the save. False (nothing changes) for a name
    // outside the table; the caller refuses it and shows LanguageNamesList().
    static bool SetCommandLineLanguage(const std::string& name);
    static void ClearCommandLineLanguage();
    static const std::string& CommandLineLanguage();

    // The text for an id: "[Error=<id>]" when the current table lacks it; the English
    // text when the current one is blank.
    std::string GetString(const std::string& localeId) const;
    // GetString split at every delimiter; empty pieces stay.
    std::vector<std::string> GetStringArray(const std::string& localeId, char delimiter) const;

    // Loads a language and stores the requested name as the player's choice. Returns
    // the (name, code) actually used.
    std::pair<std::string, std::string> SetLanguage(const std::string& lang,
                                                    const std::function<void()>& callback = {});

    void SetString(const std::string& localeId, const std::string& value);
    bool IsContainsLocale(const std::string& localeId) const;

    // Texts computed by a function, refreshed on every language change. The element
    // is held weakly; a pair whose element is gone is dropped on the next refresh.
    void AddLocalizedFieldAction(const std::shared_ptr<LocalizedTextField>& element,
                                 std::function<std::string()> func);
    void RunLocalizedFieldAction();
    size_t LocalizedFieldActionCount() const { return _fieldActions.size(); }

    // Logs (and returns) every distinct character of the current texts, in order of
    // first use, for building font character sets.
    std::string PrintCharList() const;

    const std::string& CurrentLanguage() const { return _currentLanguage; }
    const std::string& CurrentCode() const { return _currentCode; }
    const std::map<std::string, LocaleData>& Locales() const { return _locales; }
    const std::map<std::string, LocaleData>& DefaultLocales() const { return defaultLocales; }

    engine::Event<> onLanguageChanged;

    // Reads a localization file's text (array of {"id","text"}) into `into`.
    // `where` names the file in messages. False, with an error logged, when the text
    // is not a JSON array; nothing is merged then.
    static bool ReadLocales(const std::string& content, const std::string& where,
                            std::map<std::string, LocaleData>& into);

    LocaleService(const LocaleService&) = delete;
    LocaleService& operator=(const LocaleService&) = delete;
    ~LocaleService();

private:
    LocaleService();
    void Init();
    std::pair<std::string, std::string> Load(const std::string& lang, bool store,
                                             const std::function<void()>& callback);
    // Loads the file of `code` into `into`; false when missing or broken (logged).
    static bool LoadFile(const std::string& code, std::map<std::string, LocaleData>& into);

    std::map<std::string, LocaleData> _locales;
    std::map<std::string, LocaleData> defaultLocales;
    std::string _currentLanguage;
    std::string _currentCode;

    struct FieldAction {
        std::weak_ptr<LocalizedTextField> element;
        std::function<std::string()> func;
    };
    std::vector<FieldAction> _fieldActions;
    std::vector<std::string> _insertOrder;  // ids in order of first load, for PrintCharList
};

}  // namespace game
