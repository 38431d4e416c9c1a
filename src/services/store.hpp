#pragma once
// The game's door to the app store's purchase service. At start it declares
// the diamond packs; it starts purchases and pays each completed one into the
// player's record exactly once.
//
// A completed purchase is told to the store as granted only after the grant
// is on disk, so a crash in between leaves the store to hand it over again at
// the next start, and the record's ledger then pays nothing more. A grant the
// disk refused (full, or locked by another copy of the game) is paid at once
// and kept with the store until a save, tried again every second, has it on
// disk. A purchase
// handed over before the tables and the record have loaded is kept with the
// store (answered Pending) and granted and confirmed once they are in. A
// purchase of a product no shop row sells is logged, paid nothing, and
// confirmed, so the store stops handing it over.
//
// The app installs the service with SetService() before it creates the Store
// and keeps it alive for as long as the Store lives.

#include <optional>
#include <string>
#include <vector>

#include "foundation/scene_singleton.hpp"
#include "platform/core/signal.hpp"
#include "platform/services/purchase_service.hpp"
#include "services/products.hpp"
#include "services/purchase_grant.hpp"

class Store : public Quorvane::SceneSingleton<Store>, private rt::PurchaseListener {
public:
    /// What an empty localized price shows.
    static constexpr const char* kNoPriceText = "-,--";

    static void SetService(rt::PurchaseService* service) { installedService_ = service; }

    /// A purchase paid diamonds into the record: the product and what it paid.
    rt::Signal<const std::string&, int> OnPurchaseCompleted;
    /// A purchase this player asked for is over, paid or not: a waiting screen may close.
    rt::Signal<> OnPurchaseFinished;

    bool IsInitialized() const { return initialized_; }
    /// False when the purchase cannot start (the outcome is then already told
    /// through OnPurchaseFinished); the first-pay pack is sold once per player.
    bool Buy(const ProductDescription& product);
    /// None before the store started or for a product it does not know.
    std::optional<std::string> GetLocalizedProductPrice(const ProductDescription& product) const;

    void Init() override;
    /// Grants what was handed over before the record had loaded, and
    /// confirms the grants a save has since put on disk.
    void Update() override;

private:
    void OnInitialized() override;
    void OnInitializeFailed(rt::InitializationFailureReason reason) override;
    rt::PurchaseProcessingResult ProcessPurchase(const rt::Purchase& purchase) override;
    void OnPurchaseFailed(const rt::Product& product, rt::PurchaseFailureReason reason) override;

    /// Pays the purchase (unless the ledger lists it); true once that is on disk.
    bool Grant(const rt::Purchase& purchase);
    void GrantWaitingPurchases();
    void ConfirmSavedGrants();
    void Refuse(const std::string& productId, const char* why);

    static inline rt::PurchaseService* installedService_ = nullptr;
    rt::PurchaseService* service_ = nullptr;
    bool initialized_ = false;
    /// Handed over before the record loaded; still pending with the store.
    std::vector<rt::Purchase> waiting_;
    /// Paid, but not yet on disk; still pending with the store.
    std::vector<rt::Purchase> unsaved_;
    float secondsToNextSave_ = 0;
};
