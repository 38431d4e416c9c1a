/*
 * Sells the diamond packs through the purchase service and pays them into the player's record. Buy
 * only starts a purchase; the outcome arrives later in ProcessPurchase or OnPurchaseFailed. A
 * purchase that comes before the player data has loaded waits in one list, and one whose grant
 * could not be saved in another; Update works off both. A paid purchase is reported complete only
 * after the record has been saved.
 */
#include "services/store.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "data/data_manager.hpp"
#include "platform/system/log.hpp"
#include "platform/system/system_info.hpp"
#include "services/analytics_events.hpp"

namespace {

std::string_view ItemTypeOfThisStore() {
    return rt::SystemInfo::PlatformName() == "Android" ? analytics_events::kItemGooglePlay
                                                       : analytics_events::kItemIAP;
}

// Null both without a data manager and while its data is not ready. Grant and ConfirmSavedGrants
// use the result untested, so their callers must have checked it first.
DataManager* LoadedData() {
    DataManager* data = DataManager::Instance();
    return data && data->init() ? data : nullptr;
}

}  // namespace

void Store::Init() {
    rt::Log::Info("(STORE) Initializing");
    service_ = installedService_;
    if (!service_) {
        rt::Log::Warning("(STORE) No purchase service; the shop sells nothing");
        return;
    }
    rt::Log::Info(fmt::format("(STORE) Found {} products declared", Products::All().size()));
    std::vector<rt::ProductDefinition> definitions;
    for (const ProductDescription* product : Products::All()) definitions.push_back({product->ID, product->type});
    rt::Log::Info("(STORE) Configuring the purchase service");
    // The store passes itself as the listener. Until the service answers through OnInitialized,
    // Buy refuses and prices are unknown.
    service_->Initialize(*this, std::move(definitions));
}

bool Store::Buy(const ProductDescription& product) {
    if (!initialized_) {
        rt::Log::Info(fmt::format("(STORE) Cannot buy product \"{}\" while the store is not initialized", product.ID));
        // Each refusal raises this event just as a failed purchase does, so a listener waiting for
        // the end of a purchase hears it even though none was begun.
        OnPurchaseFinished.Invoke();
        return false;
    }
    const DataManager* data = LoadedData();
    // Compares addresses, not ids, so callers must pass the entry of Products itself and not a
    // copy.
    if (&product == &Products::FIRST_PAY && data && data->record.userData.hasBuyFirst) {
        rt::Log::Info("(STORE) The first-pay pack was bought already");
        OnPurchaseFinished.Invoke();
        return false;
    }
    const rt::Product* known = service_->FindProduct(product.ID);
    if (!known || !known->availableToPurchase) {
        rt::Log::Info(fmt::format("(STORE) Uknown or unavailable product \"{}\"", product.ID));
        OnPurchaseFinished.Invoke();
        return false;
    }
    rt::Log::Info(fmt::format("(STORE) Purchasing product \"{}\"", product.ID));
    service_->InitiatePurchase(product.ID);
    // True means the request was handed to the service, not that anything has been paid.
    return true;
}

std::optional<std::string> Store::GetLocalizedProductPrice(const ProductDescription& product) const {
    if (!initialized_) return std::nullopt;
    const rt::Product* known = service_->FindProduct(product.ID);
    if (!known) return std::nullopt;
    // No value means the product or the store is not ready to be asked; the placeholder text means
    // the product is known but came without a price.
    return known->localizedPrice.empty() ? std::string(kNoPriceText) : known->localizedPrice;
}

void Store::OnInitialized() {
    rt::Log::Info("(STORE) Initialized successfully");
    initialized_ = true;
}

void Store::OnInitializeFailed(rt::InitializationFailureReason reason) {
    rt::Log::Warning(fmt::format("(STORE) Failed to properly initialize. Reason was \"{}\"", rt::ReasonName(reason)));
}

void Store::OnPurchaseFailed(const rt::Product& product, rt::PurchaseFailureReason reason) {
    rt::Log::Info(fmt::format("(STORE) Failed to buy product \"{}\" for reason \"{}\"", product.storeSpecificId,
                              rt::ReasonName(reason)));
    OnPurchaseFinished.Invoke();
}

rt::PurchaseProcessingResult Store::ProcessPurchase(const rt::Purchase& purchase) {
    rt::Log::Info(fmt::format("(STORE) Successfully bought product \"{}\"", purchase.productId));
    if (!LoadedData()) {
        // Granted, and confirmed to the store, once the record has loaded.
        if (std::find(waiting_.begin(), waiting_.end(), purchase) == waiting_.end()) waiting_.push_back(purchase);
        return rt::PurchaseProcessingResult::Pending;
    }
    const bool saved = Grant(purchase);
    // Raised even when the save failed, because the diamonds are already in the record and only
    // the confirmation is outstanding.
    OnPurchaseFinished.Invoke();
    if (saved) return rt::PurchaseProcessingResult::Complete;
    unsaved_.push_back(purchase);
    return rt::PurchaseProcessingResult::Pending;
}

void Store::Update() {
    if (!LoadedData()) return;
    if (!waiting_.empty()) GrantWaitingPurchases();
    if (!unsaved_.empty()) {
        // Unscaled time keeps the retries coming while game time is slowed or stopped.
        secondsToNextSave_ -= GetWorld().Time().UnscaledDeltaTime();
        if (secondsToNextSave_ <= 0) ConfirmSavedGrants();
    }
}

void Store::GrantWaitingPurchases() {
    // The list is emptied before the loop, so a purchase added to waiting_ while listeners run
    // during a grant lands in a fresh list and cannot disturb the iteration.
    const std::vector<rt::Purchase> waiting = std::move(waiting_);
    waiting_.clear();
    for (const rt::Purchase& purchase : waiting) {
        if (Grant(purchase)) {
            service_->ConfirmPendingPurchase(purchase);
        } else {
            unsaved_.push_back(purchase);
        }
    }
}

// Once a second at most: a locked file makes each attempt wait for the lock.
void Store::ConfirmSavedGrants() {
    constexpr float kSecondsBetweenSaves = 1;
    secondsToNextSave_ = kSecondsBetweenSaves;
    // One successful save covers the whole list, since each of these grants is already in the
    // record. After a failed one the list stays as it is for the next attempt.
    if (!LoadedData()->SaveNow()) return;
    const std::vector<rt::Purchase> saved = std::move(unsaved_);
    unsaved_.clear();
    for (const rt::Purchase& purchase : saved) service_->ConfirmPendingPurchase(purchase);
}

// Only a grant on disk may be told to the store: SaveNow writes the balance
// and the ledger entry together before the caller confirms. A transaction the
// ledger lists may be one whose save failed, so it too is on disk only once saved.
bool Store::Grant(const rt::Purchase& purchase) {
    DataManager& data = *LoadedData();
    const PurchaseGrant grant = GrantPurchase(data.record.userData, data.tables.shops, purchase);
    switch (grant.result) {
        case GrantResult::AlreadyGranted:
            rt::Log::Info(fmt::format("(STORE) Purchase {} of \"{}\" was granted before; nothing more is paid",
                                      purchase.transactionId, purchase.productId));
            return data.SaveNow();
        case GrantResult::UnknownProduct:
            rt::Log::Error(fmt::format("(STORE) No shop row sells \"{}\"; purchase {} is refused", purchase.productId,
                                       purchase.transactionId));
            // True lets the caller close the purchase with the service; the record was not
            // changed, so there is nothing to save.
            return true;
        case GrantResult::Granted: break;
    }
    // A failed save does not hold back the report and event below. Later attempts only save and
    // confirm, or end in the AlreadyGranted case, so a grant is announced once.
    const bool saved = data.SaveNow();
    data::Report(data.onResourceEvent, {.flow = rt::ResourceFlow::Source,
                                        .currency = std::string(analytics_events::kDiamond),
                                        .amount = static_cast<float>(grant.diamonds),
                                        .itemType = std::string(ItemTypeOfThisStore()),
                                        .itemId = purchase.productId});
    data.SaveDataToServer();
    OnPurchaseCompleted.Invoke(purchase.productId, grant.diamonds);
    return saved;
}
