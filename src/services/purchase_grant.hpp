#pragma once
// What a completed purchase pays into the player's record. The record keeps a
// ledger of the transactions it was paid for, so the same transaction handed
// over again (after a crash before the store heard it was granted) pays
// nothing more.

#include <cstddef>
#include <vector>

#include "data/table_records.hpp"
#include "data/user_data.hpp"
#include "platform/services/purchase_service.hpp"

enum class GrantResult {
    Granted,
    /// The ledger lists the transaction: it was paid before.
    AlreadyGranted,
    /// No shop row sells the product: nothing is paid.
    UnknownProduct,
};

struct PurchaseGrant {
    GrantResult result = GrantResult::UnknownProduct;
    int diamonds = 0;
    bool firstPay = false;
};

/// The ledger keeps this many transactions, the latest; a store hands over
/// again only purchases it has not yet been told were granted, which are recent.
inline constexpr std::size_t kGrantedPurchasesKept = 200;

/// Pays the pack into `record` and enters the transaction in its ledger.
/// shops[0] is the first-pay pack, which also marks the record as having bought it.
PurchaseGrant GrantPurchase(data::UserData& record, const std::vector<data::Shop>& shops,
                            const rt::Purchase& purchase);
