// The desktop store: start-up, confirmation, and purchases that the game has
// not finished granting coming back at the next start.
#include "platform/services/desktop/desktop_purchase_service.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/system/settings_store.hpp"
#include "support/captured_log.hpp"
#include "support/scoped_sandbox.hpp"
#include "support/temp_folder.hpp"

namespace rt {
namespace {

using Calls = std::vector<std::string>;

/// The game's side: records what the store tells it and answers each purchase as told.
class RecordingListener final : public PurchaseListener {
public:
    Calls calls;
    std::vector<Purchase> processed;
    // Read at the moment ProcessPurchase runs, so a test that wants a purchase left unfinished
    // must set Pending before it calls InitiatePurchase.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;

    void OnInitialized() override { calls.emplace_back("initialized"); }
    void OnInitializeFailed(InitializationFailureReason reason) override {
        calls.push_back("initialize failed: " + std::string(ReasonName(reason)));
    }
    PurchaseProcessingResult ProcessPurchase(const Purchase& purchase) override {
        calls.push_back("process " + purchase.productId);
        // The whole purchase is kept beside the log line, so a test can compare it with a later
        // one or hand it back to ConfirmPendingPurchase.
        processed.push_back(purchase);
        return answer;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        // Uses the id inside the product it is given. A purchase of an undeclared product still
        // arrives here with the requested id filled in, as RefusedPurchases expects for
        // tallomir_pay_item_9.
        calls.push_back("failed " + product.storeSpecificId + ": " + std::string(ReasonName(reason)));
    }
};

/// A dialog the test answers by hand.
class HeldPresenter final : public DesktopPurchasePresenter {
public:
    // Answers stay in the list after use, so an index keeps naming the same question and a test
    // can answer one question twice.
    std::vector<Answer> open;
    void AskToConfirm(const Product&, Answer answer) override { open.push_back(std::move(answer)); }
};

const std::vector<ProductDefinition> kProducts = {{"tallomir_first_pay", ProductType::Consumable},
                                                  {"tallomir_pay_item_1", ProductType::Consumable}};

class DesktopPurchaseServiceTest : public ::testing::Test {
protected:
    /// One run of the game: a fresh store over the same folder, started.
    struct Run {
        // Declared before the store, so it is built first and destroyed last, and the reference
        // passed to Initialize holds for the store's whole life.
        RecordingListener listener;
        DesktopPurchaseService store;
        // Start-up is over when this returns: the calls already hold "initialized" and any
        // purchase that came back. Such a purchase meets the listener's default answer, since a
        // test can change the answer only after construction.
        explicit Run(const std::filesystem::path& folder) : store(folder) { store.Initialize(listener, kProducts); }
    };

    testing::CapturedLog log;
    testing::ScopedSandbox sandbox{"desktop-store"};
    // Bound to the store inside the sandbox, so the sandbox must stay declared above it.
    SettingsStore& settings = sandbox.Store();
};

TEST_F(DesktopPurchaseServiceTest, StartsWithEveryProductOnSale) {
    // The key is the prefix followed by the product id, so only this product gets its own price
    // and the other one keeps the default.
    settings.SetString(std::string(DesktopPurchaseService::kPriceKeyPrefix) + "tallomir_pay_item_1", "¥6.00");
    Run run(sandbox.Folder());
    EXPECT_EQ(run.listener.calls, Calls{"initialized"});
    const Product* first = run.store.FindProduct("tallomir_first_pay");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->availableToPurchase);
    EXPECT_EQ(first->localizedPrice, DesktopPurchaseService::kDefaultPrice);
    EXPECT_EQ(run.store.FindProduct("tallomir_pay_item_1")->localizedPrice, "¥6.00");
    EXPECT_EQ(run.store.FindProduct("tallomir_pay_item_9"), nullptr);
}

TEST_F(DesktopPurchaseServiceTest, StartUpFailures) {
    struct Case {
        const char* name;
        int available;
        std::vector<ProductDefinition> products;
        std::string expected;
    };
    // Each case breaks one condition only: the first switches purchasing off with products
    // declared, the second leaves it on with an empty list.
    for (const Case& c : {Case{"purchasing switched off", 0, kProducts, "initialize failed: PurchasingUnavailable"},
                          Case{"nothing declared", 1, {}, "initialize failed: NoProductsAvailable"}}) {
        SCOPED_TRACE(c.name);
        settings.SetInt(DesktopPurchaseService::kAvailableKey, c.available);
        RecordingListener listener;
        DesktopPurchaseService store(sandbox.Folder());
        store.Initialize(listener, c.products);
        // A failed start does not silence the store. The attempt is still answered through
        // OnPurchaseFailed, with PurchasingUnavailable in both cases whatever the start-up reason
        // was.
        store.InitiatePurchase("tallomir_first_pay");
        EXPECT_EQ(listener.calls, (Calls{c.expected, "failed tallomir_first_pay: PurchasingUnavailable"}));
        EXPECT_EQ(store.FindProduct("tallomir_first_pay"), nullptr);
    }
}

TEST_F(DesktopPurchaseServiceTest, ConfirmedPurchaseIsHandedToTheGameOnce) {
    {
        // The inner scope destroys this store before the next one opens the same folder, as when
        // the game is closed and started again.
        Run run(sandbox.Folder());
        // No presenter is set, so no question is asked and ProcessPurchase has already run when
        // this call returns.
        run.store.InitiatePurchase("tallomir_pay_item_1");
        EXPECT_EQ(run.listener.calls, (Calls{"initialized", "process tallomir_pay_item_1"}));
        EXPECT_TRUE(run.store.PendingPurchases().empty());
    }
    Run next(sandbox.Folder());
    EXPECT_EQ(next.listener.calls, Calls{"initialized"}) << "a completed purchase never comes back";
}

TEST_F(DesktopPurchaseServiceTest, PendingPurchaseComesBackAtEachStartUntilCompleted) {
    Purchase bought;
    {
        Run run(sandbox.Folder());
        // Must come before InitiatePurchase, which asks the listener for its answer during the
        // call.
        run.listener.answer = PurchaseProcessingResult::Pending;
        run.store.InitiatePurchase("tallomir_first_pay");
        ASSERT_EQ(run.listener.processed.size(), 1u);
        // Copied out because the listener disappears with this scope, while the next run has to be
        // compared with the same purchase.
        bought = run.listener.processed[0];
        EXPECT_FALSE(bought.transactionId.empty());
    }
    {
        Run second(sandbox.Folder());
        EXPECT_EQ(second.listener.processed, std::vector<Purchase>{bought});
        // Answered Complete this time (the listener's default).
    }
    // Shows that Complete also ends a purchase when it is given at a later start, not just when
    // the purchase is first made.
    Run third(sandbox.Folder());
    EXPECT_TRUE(third.listener.processed.empty());
}

TEST_F(DesktopPurchaseServiceTest, PendingPurchaseConfirmedLaterDoesNotComeBack) {
    {
        Run run(sandbox.Folder());
        run.listener.answer = PurchaseProcessingResult::Pending;
        run.store.InitiatePurchase("tallomir_first_pay");
        // The second way to finish a purchase: the game answered Pending and reports the grant
        // afterwards. The pending list must be empty at once, not only after a restart.
        run.store.ConfirmPendingPurchase(run.listener.processed.at(0));
        EXPECT_TRUE(run.store.PendingPurchases().empty());
    }
    Run next(sandbox.Folder());
    EXPECT_TRUE(next.listener.processed.empty());
}

TEST_F(DesktopPurchaseServiceTest, PurchaseIsKeptBeforeTheGameHearsOfIt) {
    // A game that dies while granting must find the purchase again at the next start.
    class DyingListener final : public PurchaseListener {
    public:
        explicit DyingListener(const std::filesystem::path& folder) : folder_(folder) {}
        std::size_t pendingWhenAsked = 0;
        void OnInitialized() override {}
        void OnInitializeFailed(InitializationFailureReason) override {}
        PurchaseProcessingResult ProcessPurchase(const Purchase&) override {
            // A second store over the same folder is opened while the first is still inside
            // InitiatePurchase, so it can find the purchase only if that was saved before this
            // callback. Saving it after the listener's answer would give 0 here.
            pendingWhenAsked = DesktopPurchaseService(folder_).PendingPurchases().size();
            return PurchaseProcessingResult::Complete;
        }
        void OnPurchaseFailed(const Product&, PurchaseFailureReason) override {}

    private:
        std::filesystem::path folder_;
    };
    DyingListener listener(sandbox.Folder());
    DesktopPurchaseService store(sandbox.Folder());
    store.Initialize(listener, kProducts);
    store.InitiatePurchase("tallomir_pay_item_1");
    EXPECT_EQ(listener.pendingWhenAsked, 1u);
}

TEST_F(DesktopPurchaseServiceTest, RefusedPurchases) {
    struct Case {
        const char* name;
        bool earlierPurchasePending;
        std::string product;
        std::string expected;
    };
    for (const Case& c :
         {Case{"unknown product", false, "tallomir_pay_item_9", "failed tallomir_pay_item_9: ProductUnavailable"},
          Case{"same product still pending", true, "tallomir_first_pay",
               "failed tallomir_first_pay: ExistingPurchasePending"}}) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so the purchase left pending in one cannot cause a refusal in
        // another.
        testing::TempFolder own{"desktop-store-refused"};
        Run run(own.Path());
        if (c.earlierPurchasePending) {
            run.listener.answer = PurchaseProcessingResult::Pending;
            run.store.InitiatePurchase("tallomir_first_pay");
        }
        // Drops "initialized" and, in the pending case, the first "process" line, leaving just the
        // outcome of the attempt under test.
        run.listener.calls.clear();
        run.store.InitiatePurchase(c.product);
        EXPECT_EQ(run.listener.calls, Calls{c.expected});
    }
}

TEST_F(DesktopPurchaseServiceTest, PlayerConfirmsOrCancelsInTheDialog) {
    HeldPresenter dialog;
    Run run(sandbox.Folder());
    // The store is given a plain pointer, so the dialog is declared before the run and outlives
    // it.
    run.store.SetPresenter(&dialog);

    run.store.InitiatePurchase("tallomir_first_pay");
    // Refused although it is a different product: an open question blocks every new purchase, and
    // no second dialog appears.
    run.store.InitiatePurchase("tallomir_pay_item_1");
    ASSERT_EQ(dialog.open.size(), 1u) << "one purchase at a time";
    dialog.open[0](false);
    dialog.open[0](true);  // a second answer to the same question counts for nothing

    // The cancelled question no longer blocks, so the product refused a moment ago now gets its
    // own dialog at index 1.
    run.store.InitiatePurchase("tallomir_pay_item_1");
    ASSERT_EQ(dialog.open.size(), 2u);
    dialog.open[1](true);
    // The refusal comes before the cancellation because it was reported while the first dialog was
    // still open. The late "true" for that dialog adds no line.
    EXPECT_EQ(run.listener.calls,
              (Calls{"initialized", "failed tallomir_pay_item_1: ExistingPurchasePending",
                     "failed tallomir_first_pay: UserCancelled", "process tallomir_pay_item_1"}));
    run.store.SetPresenter(nullptr);
}

TEST_F(DesktopPurchaseServiceTest, DamagedPendingFileIsSetAsideWithAWarning) {
    // The temporary stream closes at the end of this statement, so the damaged text is on disk
    // before the store starts.
    std::ofstream(sandbox.Folder() / DesktopPurchaseService::kPendingFileName) << "{ not json";
    Run run(sandbox.Folder());
    EXPECT_EQ(run.listener.calls, Calls{"initialized"});
    // Start-up still succeeds, and the damage is reported in exactly one line with the store's
    // prefix.
    EXPECT_EQ(log.LinesStartingWith("(DESKTOP STORE) ").size(), 1u);
}

}  // namespace
}  // namespace rt
