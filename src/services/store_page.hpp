#pragma once
// The game's door to its own page outside the game, which the rating request
// opens: the store listing on Android, the store's write-a-review page on an
// iPhone, the maker's web site everywhere else. Each address is a setting,
// so a release can point it elsewhere without a new build:
//   StorePageAndroidUrl  default market://details?id=com.quorvane.tallomir
//   StorePageIOSUrl      default the review page of the app's store number
//   StorePageWebUrl      default https://www.quorvane.com/tallomir
// The app installs the platform's service with SetService(); without one the
// request is only logged.

#include <string>
#include <string_view>

#include "platform/services/store_page_service.hpp"

class StorePage {
public:
    static constexpr std::string_view kAndroidUrlKey = "StorePageAndroidUrl";
    static constexpr std::string_view kIOSUrlKey = "StorePageIOSUrl";
    static constexpr std::string_view kWebUrlKey = "StorePageWebUrl";
    static constexpr std::string_view kDefaultAndroidUrl = "market://details?id=com.quorvane.tallomir";
    static constexpr std::string_view kDefaultIOSUrl =
        "itms-apps://itunes.apple.com/app/id6443712085?action=write-review";
    static constexpr std::string_view kDefaultWebUrl = "https://www.quorvane.com/tallomir";

    static void SetService(rt::StorePageService* service) { service_ = service; }

    /// The address for this platform, from the settings or its default.
    static std::string AppPageUrl();
    static void OpenAppPage();

private:
    static inline rt::StorePageService* service_ = nullptr;
};
