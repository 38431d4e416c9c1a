#pragma once
// A store without an app store, for playing on a desktop. Every declared
// product can be bought; a purchase is confirmed or cancelled through the
// presenter and then handed to the game. Like a real store it keeps every
// purchase the game has not finished granting, in "pending_purchases.json"
// in the given folder, and hands each again at the next start until the game
// answers Complete or confirms it. One purchase at a time: buying while a
// confirmation is open, or while the same product has a purchase pending,
// fails as "existing purchase pending".
//
// Settings (see desktop_settings.hpp):
//   desktop.purchases.available     int, 1        0: the start-up fails, purchasing unavailable
//   desktop.purchases.price.<id>    text, "$0.01"  the price the store shows for product <id>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/services/desktop/desktop_purchase_presenter.hpp"
#include "platform/services/purchase_service.hpp"

namespace rt {

class DesktopPurchaseService final : public PurchaseService {
public:
    static constexpr std::string_view kAvailableKey = "desktop.purchases.available";
    static constexpr std::string_view kPriceKeyPrefix = "desktop.purchases.price.";
    static constexpr std::string_view kDefaultPrice = "$0.01";
    static constexpr const char* kPendingFileName = "pending_purchases.json";

    /// Reads the purchases still pending from an earlier run.
    explicit DesktopPurchaseService(std::filesystem::path folder);

    /// Where purchases are confirmed; nullptr restores confirming at once. A
    /// presenter must answer before the service is destroyed.
    void SetPresenter(DesktopPurchasePresenter* presenter);
    const std::vector<Purchase>& PendingPurchases() const { return pending_; }

    void Initialize(PurchaseListener& listener, std::vector<ProductDefinition> products) override;
    const Product* FindProduct(std::string_view productId) const override;
    void InitiatePurchase(std::string_view productId) override;
    void ConfirmPendingPurchase(const Purchase& purchase) override;

private:
    void Answer(std::uint64_t question, const Product& product, bool confirmed);
    void Process(const Purchase& purchase);
    bool HasPending(std::string_view productId) const;
    void ForgetPending(Purchase purchase);
    void SavePending() const;

    std::filesystem::path pendingFile_;
    ConfirmingPurchasePresenter confirmingPresenter_;
    DesktopPurchasePresenter* presenter_ = &confirmingPresenter_;
    PurchaseListener* listener_ = nullptr;
    bool initialised_ = false;
    std::vector<Product> products_;
    std::vector<Purchase> pending_;
    std::uint64_t questionsAsked_ = 0;
    std::optional<std::uint64_t> openQuestion_;
};

}  // namespace rt
