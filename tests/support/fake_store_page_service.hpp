#pragma once
// A store page opener that only remembers the addresses.

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/store_page_service.hpp"

namespace rt::testing {

class FakeStorePageService final : public StorePageService {
public:
    std::vector<std::string> opened;

    void OpenUrl(std::string_view url) override { opened.emplace_back(url); }
};

}  // namespace rt::testing
