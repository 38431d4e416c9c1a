/*
 * Looks each key up in the current settings store at the moment of the call and keeps no copy, so
 * callers need no store of their own.
 */
#include "platform/services/desktop/desktop_settings.hpp"

#include "platform/system/settings_store.hpp"

namespace rt {

int DesktopSetting(std::string_view key, int fallback) {
    const SettingsStore* store = SettingsStore::Current();
    return store ? store->GetInt(key, fallback) : fallback;
}

float DesktopSetting(std::string_view key, float fallback) {
    const SettingsStore* store = SettingsStore::Current();
    return store ? store->GetFloat(key, fallback) : fallback;
}

std::string DesktopSetting(std::string_view key, std::string_view fallback) {
    const SettingsStore* store = SettingsStore::Current();
    // The fallback is copied into an owned string, so the result does not depend on the view
    // passed in.
    return store ? store->GetString(key, fallback) : std::string(fallback);
}

}  // namespace rt
