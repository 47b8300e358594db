#pragma once
// LocalizedItem: shows the text of `stringId` on a text element and follows the
// language. It holds the id, the optional format and values and the font-size links;
// the engine's UI component drives it through the hooks below:
//   Awake()        at creation
//   OnEnable()     subscribes to LocaleService::onLanguageChanged, refreshes
//   Start()        sets up the font-size links
//   OnDisable() / OnDestroy()  unsubscribe
//   RunPendingLinkCheck()      one frame after a link check was requested
//                              (LinkCheckPending() tells when one is waiting)
#include <map>
#include <string>
#include <vector>

#include "game/localization/localized_text_field.h"

namespace game {

class LocalizedItem {
public:
    virtual ~LocalizedItem();

    std::string stringId;
    std::string format;
    std::vector<std::string> values;
    std::vector<LocalizedItem*> linkedFontSizeItems;
    LocalizedTextField* textField = nullptr;
    std::map<LocalizedItem*, float> defaultLinkedSizes;

    virtual void Awake();
    virtual void InitItem();
    virtual void Start();
    virtual void SetString(const std::string& text);
    // The link check itself (the part after its one-frame wait).
    virtual void CheckLinkedItems();

    void OnEnable();
    void OnDisable();
    void OnDestroy();

    // Fetches GetString(stringId) and shows it; nothing when stringId is empty.
    void ApplyLocalizedString();
    // values fill the text as a format; then format takes the result as {0}.
    std::string ApplyFormat(const std::string& text) const;
    void UpdateLinkedSizeItems();

    bool LinkCheckPending() const { return _linkCheckPending; }
    void RunPendingLinkCheck();
    bool IsActiveInScene() const { return _activeInScene; }
    bool LinksSetUp() const { return !defaultLinkedSizes.empty(); }

protected:
    // Finds the text element on the same object when `textField` is not set. The
    // engine's component overrides it; by default there is none.
    virtual LocalizedTextField* FindTextField() { return nullptr; }
    virtual void SetUpLinks();
    void StartLinkCheck();

private:
    bool _subscribed = false;
    bool _activeInScene = false;
    bool _linkCheckPending = false;
};

// The same for the older, simpler text element. It takes no part in font-size links:
// the older element has no automatic sizing to hold equal.
class LegacyLocalizedItem : public LocalizedItem {
public:
    void InitItem() override;
    void SetString(const std::string& text) override;

protected:
    void SetUpLinks() override {}
    virtual LocalizedTextField* FindLegacyTextField() { return nullptr; }
};

}  // namespace game
