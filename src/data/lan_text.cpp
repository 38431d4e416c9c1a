#include "data/lan_text.hpp"

#include "data/data_manager.hpp"
#include "platform/core/object.hpp"

namespace {
constexpr std::string_view kPlaceholder = "{0}";
constexpr std::string_view kKeyPrefix = "lan.";
}  // namespace

bool IsLanguageKey(std::string_view text) { return text.size() > kKeyPrefix.size() && text.starts_with(kKeyPrefix); }

std::string FillInValue(std::string_view text, std::string_view value) {
    std::string filled;
    for (std::size_t at = text.find(kPlaceholder); at != std::string_view::npos; at = text.find(kPlaceholder)) {
        filled.append(text.substr(0, at)).append(value);
        text.remove_prefix(at + kPlaceholder.size());
    }
    return filled.append(text);
}

std::string LanText(std::string_view key) {
    const DataManager* data = DataManager::Instance();
    return data ? data->GetLanByKey(key) : std::string(key);
}

std::string LanText(std::string_view key, std::string_view value) { return FillInValue(LanText(key), value); }

// The tables may come in before the screens exist (the packed copies load at
// once), so the screens are translated when they are in, whichever comes first.
void TranslateWhenTablesAreIn(rt::Object& root) {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    if (data->init()) {
        data->TranslateLabels(root);
    } else {
        data->EventDataLoadFish.Add(root, [&root] {
            if (const DataManager* loaded = DataManager::Instance()) loaded->TranslateLabels(root);
        });
    }
}
