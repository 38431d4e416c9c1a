#pragma once
// A purchase service driven by the test: it records what the game asks and
// answers through the game's listener only when the test says so, with the
// outcomes a real store can give.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/purchase_service.hpp"

namespace rt::testing {

class FakePurchaseService final : public PurchaseService {
public:
    PurchaseListener* listener = nullptr;
    std::vector<ProductDefinition> declared;
    /// The store's view of the products once started; a test may edit prices and availability.
    std::vector<Product> products;
    bool started = false;
    std::vector<std::string> purchasesAsked;
    std::vector<Purchase> confirmed;

    void Initialize(PurchaseListener& gameListener, std::vector<ProductDefinition> definitions) override {
        listener = &gameListener;
        declared = std::move(definitions);
    }
    const Product* FindProduct(std::string_view productId) const override {
        if (!started) return nullptr;
        const auto found = std::find_if(products.begin(), products.end(),
                                        [&](const Product& p) { return p.definition.id == productId; });
        return found == products.end() ? nullptr : &*found;
    }
    void InitiatePurchase(std::string_view productId) override { purchasesAsked.emplace_back(productId); }
    void ConfirmPendingPurchase(const Purchase& purchase) override { confirmed.push_back(purchase); }

    /// The store starts: every declared product is on sale at `price`.
    void AnswerInitialized(const std::string& price = "$0.99") {
        for (const ProductDefinition& d : declared) products.push_back({d, d.id, true, price});
        started = true;
        listener->OnInitialized();
    }
    void AnswerInitializeFailed(InitializationFailureReason reason) { listener->OnInitializeFailed(reason); }
    /// Hands the game a purchase to grant and returns its answer.
    PurchaseProcessingResult DeliverPurchase(const std::string& productId, const std::string& transactionId = "t-1") {
        return listener->ProcessPurchase({productId, transactionId});
    }
    void FailPurchase(const std::string& productId, PurchaseFailureReason reason) {
        const Product* known = FindProduct(productId);
        listener->OnPurchaseFailed(known ? *known : Product{{productId}, productId, false, ""}, reason);
    }
};

}  // namespace rt::testing
