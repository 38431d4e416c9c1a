#pragma once
// The app store's purchase service as the game sees it. The game declares its
// products and listens; the service answers the start-up, reports each
// purchase for the game to grant, and keeps a purchase the game has not
// finished granting: it reports it again at the next start until the game
// answers Complete (or confirms it later).

#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class ProductType { Consumable, NonConsumable };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

/// A product as the store knows it once started.
struct Product {
    ProductDefinition definition;
    std::string storeSpecificId;
    bool availableToPurchase = false;
    /// The price as the store shows it to this player, currency included.
    std::string localizedPrice;
};

/// One payment for a product; the transaction id tells two purchases of the same product apart.
struct Purchase {
    std::string productId;
    std::string transactionId;
    bool operator==(const Purchase&) const = default;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

std::string_view ReasonName(InitializationFailureReason reason);
std::string_view ReasonName(PurchaseFailureReason reason);

/// Complete: the game granted the purchase and the store may forget it.
/// Pending: the game will grant it later, so the store must keep it.
enum class PurchaseProcessingResult { Complete, Pending };

class PurchaseListener {
public:
    virtual ~PurchaseListener() = default;

    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const Purchase& purchase) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class PurchaseService {
public:
    virtual ~PurchaseService() = default;

    /// Answers through the listener, which must outlive the service.
    virtual void Initialize(PurchaseListener& listener, std::vector<ProductDefinition> products) = 0;
    /// The product with that id, or nullptr before the start-up or when the store does not know it.
    virtual const Product* FindProduct(std::string_view productId) const = 0;
    /// The outcome comes to the listener: ProcessPurchase or OnPurchaseFailed.
    virtual void InitiatePurchase(std::string_view productId) = 0;
    /// Finishes a purchase that ProcessPurchase answered Pending, once the game has granted it.
    virtual void ConfirmPendingPurchase(const Purchase& purchase) = 0;
};

}  // namespace rt
