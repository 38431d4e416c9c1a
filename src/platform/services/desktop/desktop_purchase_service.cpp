/*
 * Keeps a purchase on disk from the player's yes until the game has finished granting it.
 * Initialize comes first: it fills products_ and hands over what earlier runs left in pending_.
 * InitiatePurchase then opens one question with the presenter, whose reply comes back through
 * Answer, which stores the purchase and passes it to Process. The listener's result decides
 * whether it leaves pending_ at once or waits for ConfirmPendingPurchase. Once the service is
 * running, a change to pending_ is followed by SavePending, so that the file follows the list.
 */
#include "platform/services/desktop/desktop_purchase_service.hpp"

#include <algorithm>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/services/desktop/desktop_settings.hpp"
#include "platform/system/guid.hpp"
#include "platform/system/log.hpp"
#include "platform/system/text_file.hpp"

namespace rt {
namespace {

using nlohmann::json;

// A missing or unreadable file means no pending purchases and is not logged; text that is not a
// JSON array is logged. A bad entry costs only itself: of two entries where one has a number as
// its transactionId, the other is still returned.
std::vector<Purchase> ReadPending(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadTextFile(file);
    if (!text) return {};
    // The false turns exceptions off: broken text gives a discarded value, which is not an array
    // and so takes the warning path.
    const json saved = json::parse(*text, nullptr, false);
    if (!saved.is_array()) {
        Log::Warning("(DESKTOP STORE) " + file.string() + " is damaged; no pending purchase is kept");
        return {};
    }
    std::vector<Purchase> pending;
    for (const json& entry : saved) {
        if (!entry.is_object()) continue;
        const auto product = entry.find("productId");
        const auto transaction = entry.find("transactionId");
        const bool complete = product != entry.end() && transaction != entry.end();
        if (!complete || !product->is_string() || !transaction->is_string()) continue;
        pending.push_back({product->get<std::string>(), transaction->get<std::string>()});
    }
    return pending;
}

// What a purchase of a product the store does not sell reports.
Product Unknown(std::string_view productId) { return {{std::string(productId)}, std::string(productId), false, ""}; }

}  // namespace

// pendingFile_ is declared before pending_, so it is already set when ReadPending uses it; the
// member order in the class matters.
DesktopPurchaseService::DesktopPurchaseService(std::filesystem::path folder)
    : pendingFile_(std::move(folder) / kPendingFileName), pending_(ReadPending(pendingFile_)) {}

void DesktopPurchaseService::SetPresenter(DesktopPurchasePresenter* presenter) {
    presenter_ = presenter ? presenter : &confirmingPresenter_;
}

void DesktopPurchaseService::Initialize(PurchaseListener& listener, std::vector<ProductDefinition> products) {
    if (listener_) {
        Log::Warning("(DESKTOP STORE) Already started; ignoring the second start-up");
        return;
    }
    // Set before the checks below, so a failed start also counts as the one start, and later
    // purchases have a listener to be refused through.
    listener_ = &listener;
    if (DesktopSetting(kAvailableKey, 1) == 0) {
        listener.OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        return;
    }
    if (products.empty()) {
        listener.OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
        return;
    }
    for (ProductDefinition& definition : products) {
        std::string price = DesktopSetting(std::string(kPriceKeyPrefix) + definition.id, kDefaultPrice);
        // The price key and the store id are both taken from definition.id before the definition
        // is moved away.
        std::string storeId = definition.id;
        products_.push_back({std::move(definition), std::move(storeId), true, std::move(price)});
    }
    initialised_ = true;
    listener.OnInitialized();
    // Each is handed over once per start, whatever the game answers.
    const std::vector<Purchase> fromEarlierRuns = pending_;
    // Walks a copy because Process may erase from pending_, which would invalidate the loop's
    // iterators.
    for (const Purchase& purchase : fromEarlierRuns) Process(purchase);
}

// The pointer stays valid for the life of the service, since products_ grows only during the
// single start-up.
const Product* DesktopPurchaseService::FindProduct(std::string_view productId) const {
    const auto found = std::find_if(products_.begin(), products_.end(),
                                    [&](const Product& p) { return p.definition.id == productId; });
    return found == products_.end() ? nullptr : &*found;
}

void DesktopPurchaseService::InitiatePurchase(std::string_view productId) {
    if (!listener_) {
        Log::Warning("(DESKTOP STORE) A purchase was asked for before the start-up; nobody hears the outcome");
        return;
    }
    const Product* product = FindProduct(productId);
    if (!initialised_) {
        listener_->OnPurchaseFailed(Unknown(productId), PurchaseFailureReason::PurchasingUnavailable);
    } else if (!product) {
        listener_->OnPurchaseFailed(Unknown(productId), PurchaseFailureReason::ProductUnavailable);
    } else if (openQuestion_ || HasPending(productId)) {
        listener_->OnPurchaseFailed(*product, PurchaseFailureReason::ExistingPurchasePending);
    } else {
        // The number ties an answer to its question. If question 1 is answered twice and question
        // 2 is open by then, the late answer carries 1, differs from 2 and is dropped.
        const std::uint64_t question = ++questionsAsked_;
        // Marked open before asking, because a presenter may answer inside AskToConfirm; Answer
        // would otherwise ignore that reply.
        openQuestion_ = question;
        presenter_->AskToConfirm(*product,
                                 [this, question, product](bool confirmed) { Answer(question, *product, confirmed); });
    }
}

void DesktopPurchaseService::Answer(std::uint64_t question, const Product& product, bool confirmed) {
    if (openQuestion_ != question) return;  // answered already
    // Closed before the listener is called, so the game can start another purchase from within its
    // callback.
    openQuestion_.reset();
    if (!confirmed) {
        listener_->OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
        return;
    }
    const Purchase purchase{product.definition.id, NewGuid()};
    // Kept before the game hears of it, so that a crash while granting loses nothing.
    pending_.push_back(purchase);
    SavePending();
    Process(purchase);
}

// A Pending result changes nothing here: the purchase stays listed, and blocks another of the same
// product, until it is confirmed or completed at a later start.
void DesktopPurchaseService::Process(const Purchase& purchase) {
    if (listener_->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete) ForgetPending(purchase);
}

void DesktopPurchaseService::ConfirmPendingPurchase(const Purchase& purchase) {
    // Matches product and transaction id together, so an old transaction cannot finish a newer
    // purchase of the same product.
    if (std::find(pending_.begin(), pending_.end(), purchase) == pending_.end()) {
        Log::Warning(fmt::format("(DESKTOP STORE) No pending purchase \"{}\" ({}) to confirm", purchase.productId,
                                 purchase.transactionId));
        return;
    }
    ForgetPending(purchase);
}

bool DesktopPurchaseService::HasPending(std::string_view productId) const {
    return std::any_of(pending_.begin(), pending_.end(), [&](const Purchase& p) { return p.productId == productId; });
}

// By value: the purchase may be one of the kept ones, which erasing moves.
void DesktopPurchaseService::ForgetPending(Purchase purchase) {
    std::erase(pending_, purchase);
    SavePending();
}

// Rewrites the whole list each time; an empty list is saved as an empty array.
void DesktopPurchaseService::SavePending() const {
    json saved = json::array();
    for (const Purchase& purchase : pending_) {
        saved.push_back({{"productId", purchase.productId}, {"transactionId", purchase.transactionId}});
    }
    std::error_code error;
    // The folder may not exist at the first save. The error_code form keeps a failure here from
    // throwing into the purchase.
    std::filesystem::create_directories(pendingFile_.parent_path(), error);
    WriteTextFileAtomically(pendingFile_, saved.dump(2));
}

}  // namespace rt
