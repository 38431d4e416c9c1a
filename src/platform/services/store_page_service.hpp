#pragma once
// Leaves the game for a page outside it: the app's listing or review page in
// the platform's store, or a web site. The game chooses the address.

#include <string_view>

namespace rt {

class StorePageService {
public:
    virtual ~StorePageService() = default;

    virtual void OpenUrl(std::string_view url) = 0;
};

}  // namespace rt
