#pragma once
// Store pages on a desktop: there is no app store, so addresses are logged,
// and web addresses (http and https) open in the browser only when the
// developer allows it:
//   desktop.openUrls  int, 0  1: hand web addresses to the opener program (xdg-open)
// The address reaches the opener as one argument of its own, never through a
// shell, so no text in it can run as a command.

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/store_page_service.hpp"

namespace rt {

class DesktopStorePageService final : public StorePageService {
public:
    static constexpr std::string_view kOpenUrlsKey = "desktop.openUrls";

    /// `opener` is the program that opens an address, looked up on the PATH.
    explicit DesktopStorePageService(std::string opener = "xdg-open");
    ~DesktopStorePageService() override;
    DesktopStorePageService(const DesktopStorePageService&) = delete;
    DesktopStorePageService& operator=(const DesktopStorePageService&) = delete;

    void OpenUrl(std::string_view url) override;

private:
    bool Launch(const std::string& url);
    void ReapFinished();

    std::string opener_;
    std::vector<int> running_;  // process ids of openers not yet reaped
};

}  // namespace rt
