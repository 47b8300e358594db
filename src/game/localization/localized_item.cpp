/*
 * Keeps a text field filled with the current language's text for an id, and brings linked fields
 * to one common font size. While enabled, an item listens to the service's language event; each
 * change runs through GetString and ApplyFormat into the field. Size matching is deferred: setters
 * only mark a check as pending, and RunPendingLinkCheck does the layout, so several changes before
 * it cost one pass. LegacyLocalizedItem has its own field lookup and a SetString without the link
 * step.
 */
#include "game/localization/localized_item.h"

#include <algorithm>
#include <limits>

#include "engine/log.h"
#include "game/localization/locale_service.h"
#include "game/localization/text_format.h"

namespace game {

LocalizedItem::~LocalizedItem() { OnDestroy(); }

void LocalizedItem::Awake() {
    InitItem();
    ApplyLocalizedString();
}

void LocalizedItem::InitItem() {
    if (!textField) textField = FindTextField();
}

void LocalizedItem::Start() { SetUpLinks(); }

void LocalizedItem::OnEnable() {
    _activeInScene = true;
    auto& service = LocaleService::Instance();
    service.onLanguageChanged.Remove(this);
    service.onLanguageChanged.Add(this, [this] { ApplyLocalizedString(); });
    _subscribed = true;
    SetUpLinks();
    // The item is not subscribed while disabled, so the language may have changed since its text
    // was last set.
    ApplyLocalizedString();
}

void LocalizedItem::OnDisable() {
    _activeInScene = false;
    _linkCheckPending = false;
    // HasInstance is asked first because Instance() would create a new service, and load its
    // files, just to unsubscribe from it during shutdown.
    if (_subscribed && LocaleService::HasInstance())
        LocaleService::Instance().onLanguageChanged.Remove(this);
    _subscribed = false;
}

void LocalizedItem::OnDestroy() { OnDisable(); }

void LocalizedItem::ApplyLocalizedString() {
    if (stringId.empty()) return;
    SetString(LocaleService::Instance().GetString(stringId));
}

std::string LocalizedItem::ApplyFormat(const std::string& text) const {
    std::string result = text;
    // The order matters: the values go into the text first, then the finished text becomes the
    // single value of `format`.
    if (!values.empty()) result = FormatText(result, values);
    if (!format.empty()) result = FormatText(format, {result});
    return result;
}

void LocalizedItem::SetString(const std::string& text) {
    if (textField) textField->SetText(ApplyFormat(text));
    if (LinksSetUp() && _activeInScene) StartLinkCheck();
}

void LocalizedItem::SetUpLinks() {
    if (linkedFontSizeItems.empty()) return;
    defaultLinkedSizes.clear();
    if (textField) defaultLinkedSizes[this] = textField->MaxFontSize();
    for (LocalizedItem* item : linkedFontSizeItems) {
        if (!item || !item->textField) continue;
        if (item == this || defaultLinkedSizes.count(item)) {
            engine::Log::Warning("Localized item \"" + stringId +
                                 "\" lists itself or an item twice among its linked sizes");
            continue;
        }
        defaultLinkedSizes[item] = item->textField->MaxFontSize();
    }
    StartLinkCheck();
}

void LocalizedItem::StartLinkCheck() { _linkCheckPending = true; }

void LocalizedItem::UpdateLinkedSizeItems() {
    if (_activeInScene) StartLinkCheck();
}

void LocalizedItem::RunPendingLinkCheck() {
    if (!_linkCheckPending) return;
    // Cleared before the check runs, so a request made during the check stays pending for the next
    // call.
    _linkCheckPending = false;
    CheckLinkedItems();
}

void LocalizedItem::CheckLinkedItems() {
    if (linkedFontSizeItems.empty() || defaultLinkedSizes.empty()) return;
    float smallest = std::numeric_limits<float>::max();
    for (auto& [item, size] : defaultLinkedSizes) {
        if (!item->textField) continue;
        // The recorded maximum is restored before measuring; otherwise the limit from the previous
        // check would stay in force and the sizes could not grow back for a shorter text. If two
        // fields then settle at 30 and 36, both get 30 as their maximum below.
        item->textField->SetMaxFontSize(size);
        item->textField->LayoutNow();
        smallest = std::min(smallest, item->textField->FontSize());
    }
    // The value is untouched when no item has a text field, and there is then no size to share.
    if (smallest == std::numeric_limits<float>::max()) return;
    for (auto& [item, size] : defaultLinkedSizes) {
        if (!item->textField) continue;
        item->textField->SetMaxFontSize(smallest);
        item->textField->LayoutNow();
    }
}

void LegacyLocalizedItem::InitItem() {
    if (!textField) textField = FindLegacyTextField();
}

void LegacyLocalizedItem::SetString(const std::string& text) {
    if (textField) textField->SetText(ApplyFormat(text));
}

}  // namespace game
