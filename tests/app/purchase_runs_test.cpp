// Purchases through the real program and its desktop store: a purchase the
// store kept from a run that was killed before the game granted it is paid at
// the next start, and a store that hands the same transaction over again
// (a kill after the grant was saved, before the store heard of it) pays
// nothing more.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/desktop/desktop_purchase_service.hpp"
#include "support/game_run_fixture.hpp"

namespace {

class PurchaseRunTest : public game_run::GameRunTest {
protected:
    /// The desktop store's file as a killed run leaves it: one purchase it took and was never told was granted.
    void LeavePendingPurchase() const {
        std::ofstream(DataDir() / rt::DesktopPurchaseService::kPendingFileName)
            << R"([{"productId": "tallomir_pay_item_3", "transactionId": "killed-run"}])";
    }
    /// Resource events of the pack, one a line in the desktop analytics file.
    int PaymentsReported() const {
        const std::string log = game_run::Contents(DataDir() / "analytics.jsonl");
        int count = 0;
        for (std::size_t at = log.find("\"itemId\":\"tallomir_pay_item_3\""); at != std::string::npos;
             at = log.find("\"itemId\":\"tallomir_pay_item_3\"", at + 1)) {
            ++count;
        }
        return count;
    }
};

TEST_F(PurchaseRunTest, AKeptPurchaseIsPaidAtTheNextStartAndOnlyOnce) {
    LeavePendingPurchase();
    ASSERT_EQ(Tallomir({"--frames", "5"}).exitCode, 0);
    EXPECT_EQ(PaymentsReported(), 1);
    EXPECT_EQ(game_run::Contents(DataDir() / rt::DesktopPurchaseService::kPendingFileName), "[]")
        << "confirmed once paid";

    LeavePendingPurchase();  // the store hands the same transaction over again
    const game_run::Outcome again = Tallomir({"--frames", "5"});
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_EQ(PaymentsReported(), 1);
    EXPECT_NE((again.out + again.err).find("was granted before; nothing more is paid"), std::string::npos);
}

}  // namespace
