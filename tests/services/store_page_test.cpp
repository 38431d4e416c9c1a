// The rating request's address: the platform's setting, or its default.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/system_info.hpp"
#include "services/store_page.hpp"
#include "support/fake_store_page_service.hpp"
#include "support/scoped_sandbox.hpp"

namespace {

class StorePageTest : public ::testing::Test {
protected:
    StorePageTest() { StorePage::SetService(&service_); }
    ~StorePageTest() override { StorePage::SetService(nullptr); }

    rt::testing::ScopedSandbox sandbox_{"store-page"};
    rt::testing::FakeStorePageService service_;
};

// The tests run on a desktop, whose page is the web site.
TEST_F(StorePageTest, OpensTheWebSiteOnADesktop) {
    ASSERT_NE(rt::SystemInfo::PlatformName(), "Android");
    StorePage::OpenAppPage();
    EXPECT_EQ(service_.opened, std::vector<std::string>{std::string(StorePage::kDefaultWebUrl)});
}

TEST_F(StorePageTest, TheSettingMovesTheAddress) {
    sandbox_.Store().SetString(StorePage::kWebUrlKey, "https://example.org/tallomir");
    StorePage::OpenAppPage();
    EXPECT_EQ(service_.opened, std::vector<std::string>{"https://example.org/tallomir"});
}

}  // namespace
