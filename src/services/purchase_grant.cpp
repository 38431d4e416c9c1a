/*
 * Works out what one completed purchase adds to the player's record, in memory only; saving is
 * left to the caller. The ledger is searched first and the shop table second, and nothing is
 * written until both checks have passed, so a repeated or unknown purchase leaves the record as it
 * was.
 */
#include "services/purchase_grant.hpp"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

bool Lists(const std::vector<std::string>& ledger, const std::string& transactionId) {
    return std::find(ledger.begin(), ledger.end(), transactionId) != ledger.end();
}

void Enter(std::vector<std::string>& ledger, const std::string& transactionId) {
    ledger.push_back(transactionId);
    if (ledger.size() > kGrantedPurchasesKept) {
        // New entries go to the back, so the oldest stand in front: of 201 entries the first is
        // dropped.
        ledger.erase(ledger.begin(), std::prev(ledger.end(), static_cast<std::ptrdiff_t>(kGrantedPurchasesKept)));
    }
}

// A balance at its ceiling stays there rather than wrapping to a negative one.
int AddDiamonds(int balance, int diamonds) {
    // Taking the room first keeps the sum from overflowing: a balance 10 below the int maximum
    // takes 10 of a pack of 50.
    const int room = std::numeric_limits<int>::max() - std::max(balance, 0);
    return std::max(balance, 0) + std::min(diamonds, room);
}

}  // namespace

PurchaseGrant GrantPurchase(data::UserData& record, const std::vector<data::Shop>& shops,
                            const rt::Purchase& purchase) {
    if (Lists(record.grantedPurchases, purchase.transactionId)) return {GrantResult::AlreadyGranted};
    const auto row = std::find_if(shops.begin(), shops.end(),
                                  [&](const data::Shop& shop) { return shop.id == purchase.productId; });
    if (row == shops.end()) return {GrantResult::UnknownProduct};
    const bool firstPay = row == shops.begin();
    if (firstPay) record.hasBuyFirst = true;
    record.diamond = AddDiamonds(record.diamond, row->diamond);
    Enter(record.grantedPurchases, purchase.transactionId);
    // Carries the row's full amount, even where the ceiling let less in.
    return {GrantResult::Granted, row->diamond, firstPay};
}
