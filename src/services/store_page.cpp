/*
 * Picks one address by platform name, lets a stored setting override the built-in default, and
 * hands the result to the installed service.
 */
#include "services/store_page.hpp"

#include "platform/system/log.hpp"
#include "platform/system/settings_store.hpp"
#include "platform/system/system_info.hpp"

namespace {

// With no current settings store the fallback is returned, so there is an address to open even
// then.
std::string Setting(std::string_view key, std::string_view fallback) {
    const rt::SettingsStore* settings = rt::SettingsStore::Current();
    return settings ? settings->GetString(key, fallback) : std::string(fallback);
}

}  // namespace

std::string StorePage::AppPageUrl() {
    const std::string_view platform = rt::SystemInfo::PlatformName();
    if (platform == "Android") return Setting(kAndroidUrlKey, kDefaultAndroidUrl);
    if (platform == "IPhonePlayer") return Setting(kIOSUrlKey, kDefaultIOSUrl);
    return Setting(kWebUrlKey, kDefaultWebUrl);
}

void StorePage::OpenAppPage() {
    const std::string url = AppPageUrl();
    if (!service_) {
        rt::Log::Warning("No store page service; the page " + url + " stays closed");
        return;
    }
    service_->OpenUrl(url);
}
