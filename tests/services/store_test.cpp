// The store's grants under every order of the purchase service's events: each
// completed purchase pays once, is on disk before the store hears it was
// granted, survives a crash on either side of the grant, and a product no
// shop row sells pays nothing and is not handed over forever.
#include "services/store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/data_manager.hpp"
#include "data/user_data.hpp"
#include "platform/core/world.hpp"
#include "support/captured_log.hpp"
#include "support/fake_purchase_service.hpp"
#include "support/scoped_sandbox.hpp"

namespace {

using rt::PurchaseProcessingResult;

constexpr int kPack3Diamonds = 720;
constexpr int kFirstPayDiamonds = 300;

// One start of the game: a world with its store and, once the record is
// wanted, its data manager.
struct GameStart {
    std::unique_ptr<rt::World> world = std::make_unique<rt::World>();
    Store* store = &world->CreateObject("SYSTEM_OBJECT Store").AddComponent<Store>();
    DataManager* data = nullptr;
    std::vector<data::ResourceEvent> events;
    std::vector<std::string> completed;

    GameStart() {
        store->OnPurchaseCompleted.AddUnowned([this](const std::string& product, int diamonds) {
            completed.push_back(product + " " + std::to_string(diamonds));
        });
    }
    /// The record and the tables load; a frame runs after.
    bool Load() {
        data = &world->CreateObject("DataManager").AddComponent<DataManager>();
        data->onResourceEvent = [this](const data::ResourceEvent& event) { events.push_back(event); };
        const bool loaded = world->RunUntil([this] { return data->init(); }, 600);
        world->RunFrame(0.1f);
        return loaded;
    }
    int Diamonds() const { return data->record.userData.diamond; }
};

// Another copy of the game holding the settings file's write lock: while it
// lives, nothing this game saves reaches the disk.
class SettingsWriteLock {
public:
    explicit SettingsWriteLock(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~SettingsWriteLock() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    SettingsWriteLock(const SettingsWriteLock&) = delete;
    SettingsWriteLock& operator=(const SettingsWriteLock&) = delete;
    bool Locked() const { return locked_; }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

class StoreTest : public ::testing::Test {
protected:
    StoreTest() { Store::SetService(service.get()); }
    ~StoreTest() override { Store::SetService(nullptr); }

    /// A started game with its tables in and the store open for business.
    GameStart& StartLoaded() {
        GameStart& started = Start();
        EXPECT_TRUE(started.Load()) << "the packed tables load";
        service->AnswerInitialized();
        return started;
    }
    GameStart& Start() {
        game.reset();
        game.emplace();
        return *game;
    }
    /// The game is killed: the world goes without saving, and the store
    /// (which keeps unconfirmed purchases) is a new one at the next start.
    void Crash() {
        game.reset();
        service = std::make_unique<rt::testing::FakePurchaseService>();
        Store::SetService(service.get());
    }
    /// The diamonds the settings file holds, as a new start would read them.
    int DiamondsOnDisk() {
        rt::SettingsStore reader(rt::SettingsStore::DefaultFile(sandbox.Folder()));
        const std::optional<data::UserData> saved =
            data::UserDataFromJson(reader.GetString(DataManager::USER_DATA_KEY), nullptr);
        return saved ? saved->diamond : -1;
    }

    rt::testing::ScopedSandbox sandbox{"store", rt::testing::ScopedSandbox::Commits::OnlyWhenFlushed};
    std::unique_ptr<rt::testing::FakePurchaseService> service = std::make_unique<rt::testing::FakePurchaseService>();
    rt::testing::CapturedLog log;
    std::optional<GameStart> game;
};

TEST_F(StoreTest, DeclaresTheFivePacksInTheShopTablesOrder) {
    GameStart& started = StartLoaded();
    ASSERT_EQ(service->declared.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(service->declared[i].id, started.data->tables.shops[i].id);
}

TEST_F(StoreTest, APackIsPaidOnDiskBeforeTheStoreHearsItWasGranted) {
    GameStart& started = StartLoaded();
    const int before = started.Diamonds();
    ASSERT_TRUE(started.store->Buy(Products::PAY_ITEM3));
    EXPECT_EQ(service->purchasesAsked, std::vector<std::string>{"tallomir_pay_item_3"});

    EXPECT_EQ(service->DeliverPurchase("tallomir_pay_item_3", "t-1"), PurchaseProcessingResult::Complete);
    EXPECT_EQ(started.Diamonds(), before + kPack3Diamonds);
    EXPECT_EQ(DiamondsOnDisk(), before + kPack3Diamonds) << "saved before the answer goes back";
    ASSERT_EQ(started.events.size(), 1u);
    EXPECT_EQ(started.events[0], (data::ResourceEvent{rt::ResourceFlow::Source, "Diamond", kPack3Diamonds, "IAP",
                                                      "tallomir_pay_item_3"}));
    EXPECT_EQ(started.completed, std::vector<std::string>{"tallomir_pay_item_3 720"});
}

// Telling the store a grant it cannot find on disk would lose the purchase
// to a kill: the store keeps it until the grant is saved.
TEST_F(StoreTest, AGrantThatCannotBeSavedIsConfirmedOnlyOnceItIs) {
    GameStart& started = StartLoaded();
    const int before = started.Diamonds();
    {
        const SettingsWriteLock otherCopy(rt::SettingsStore::DefaultFile(sandbox.Folder()));
        ASSERT_TRUE(otherCopy.Locked());
        EXPECT_EQ(service->DeliverPurchase("tallomir_pay_item_3", "t-1"), PurchaseProcessingResult::Pending);
        EXPECT_EQ(started.Diamonds(), before + kPack3Diamonds) << "the player has the diamonds at once";
    }
    EXPECT_TRUE(started.world->RunUntil([this] { return !service->confirmed.empty(); }, 600));
    EXPECT_EQ(service->confirmed, (std::vector<rt::Purchase>{{"tallomir_pay_item_3", "t-1"}}));
    EXPECT_EQ(DiamondsOnDisk(), before + kPack3Diamonds);
    EXPECT_EQ(started.Diamonds(), before + kPack3Diamonds) << "paid once";
    EXPECT_EQ(started.events.size(), 1u);
}

TEST_F(StoreTest, TwoDeliveriesOfOneTransactionPayOnce) {
    GameStart& started = StartLoaded();
    const int before = started.Diamonds();
    service->DeliverPurchase("tallomir_pay_item_3", "t-1");
    EXPECT_EQ(service->DeliverPurchase("tallomir_pay_item_3", "t-1"), PurchaseProcessingResult::Complete);
    EXPECT_EQ(started.Diamonds(), before + kPack3Diamonds);
    EXPECT_EQ(started.events.size(), 1u);
    // A second purchase of the same pack is a new transaction, and pays.
    service->DeliverPurchase("tallomir_pay_item_3", "t-2");
    EXPECT_EQ(started.Diamonds(), before + 2 * kPack3Diamonds);
}

TEST_F(StoreTest, AGrantThenACrashBeforeTheAnswerPaysNothingMoreWhenHandedOverAgain) {
    const int before = StartLoaded().Diamonds();
    service->DeliverPurchase("tallomir_pay_item_3", "t-1");
    Crash();

    GameStart& restarted = Start();
    service->AnswerInitialized();
    // The store hands the purchase over again as it starts, before the tables are in.
    EXPECT_EQ(service->DeliverPurchase("tallomir_pay_item_3", "t-1"), PurchaseProcessingResult::Pending);
    ASSERT_TRUE(restarted.Load());
    EXPECT_EQ(restarted.Diamonds(), before + kPack3Diamonds);
    EXPECT_TRUE(restarted.events.empty());
    EXPECT_EQ(service->confirmed, (std::vector<rt::Purchase>{{"tallomir_pay_item_3", "t-1"}}));
}

TEST_F(StoreTest, ACrashBeforeTheGrantPaysAtTheNextStart) {
    GameStart& first = Start();
    const int before = [&] {
        EXPECT_TRUE(first.Load());
        return first.Diamonds();
    }();
    Crash();  // the purchase was made but the game never granted it

    GameStart& restarted = Start();
    service->AnswerInitialized();
    EXPECT_EQ(service->DeliverPurchase("tallomir_pay_item_3", "t-1"), PurchaseProcessingResult::Pending);
    EXPECT_TRUE(service->confirmed.empty()) << "nothing is confirmed before it is granted";
    ASSERT_TRUE(restarted.Load());
    EXPECT_EQ(restarted.Diamonds(), before + kPack3Diamonds);
    EXPECT_EQ(DiamondsOnDisk(), before + kPack3Diamonds);
    EXPECT_EQ(service->confirmed, (std::vector<rt::Purchase>{{"tallomir_pay_item_3", "t-1"}}));
    EXPECT_EQ(restarted.events.size(), 1u);
}

// A record edited by hand: the ledger keeps the entries it can read, so what
// it lists still pays nothing, and a ledger of another kind reads as empty.
TEST_F(StoreTest, ATamperedLedgerNeverPaysTwiceWhatItLists) {
    struct Case {
        const char* ledger;
        int paysWhenHandedT1;
    };
    for (const Case& c : {Case{R"([5, "t-1", {"t-2": 1}, null])", 0}, Case{R"("t-1")", kPack3Diamonds},
                          Case{R"({"t-1": true})", kPack3Diamonds}, Case{R"([])", kPack3Diamonds}}) {
        SCOPED_TRACE(c.ledger);
        Crash();
        sandbox.Store().SetString(DataManager::USER_UUID_KEY, "player");
        sandbox.Store().SetString(DataManager::USER_DATA_KEY,
                                  std::string(R"({"diamond": 100, "gold": "5", "gas": 5, "carPortList": [{"pos": 1, "carId": 1}], "grantedPurchases": )") +
                                      c.ledger + "}");
        GameStart& started = StartLoaded();
        EXPECT_EQ(service->DeliverPurchase("tallomir_pay_item_3", "t-1"), PurchaseProcessingResult::Complete);
        EXPECT_EQ(started.Diamonds(), 100 + c.paysWhenHandedT1);
    }
}

TEST_F(StoreTest, TheLedgerKeepsTheLatestTransactions) {
    GameStart& started = StartLoaded();
    for (std::size_t i = 0; i <= kGrantedPurchasesKept; ++i) {
        service->DeliverPurchase("tallomir_pay_item_1", "t-" + std::to_string(i));
    }
    const std::vector<std::string>& ledger = started.data->record.userData.grantedPurchases;
    ASSERT_EQ(ledger.size(), kGrantedPurchasesKept);
    EXPECT_EQ(ledger.front(), "t-1");
    EXPECT_EQ(ledger.back(), "t-" + std::to_string(kGrantedPurchasesKept));
}

TEST_F(StoreTest, ACancelledOrFailedPurchasePaysNothingAndEndsTheWait) {
    for (rt::PurchaseFailureReason reason :
         {rt::PurchaseFailureReason::UserCancelled, rt::PurchaseFailureReason::PaymentDeclined}) {
        SCOPED_TRACE(std::string(rt::ReasonName(reason)));
        Crash();
        GameStart& started = StartLoaded();
        int finished = 0;
        started.store->OnPurchaseFinished.AddUnowned([&finished] { ++finished; });
        const int before = started.Diamonds();
        started.store->Buy(Products::PAY_ITEM1);
        service->FailPurchase("tallomir_pay_item_1", reason);
        EXPECT_EQ(started.Diamonds(), before);
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(started.events.empty());
    }
}

TEST_F(StoreTest, TheFirstPayPackIsSoldOncePerPlayer) {
    GameStart& started = StartLoaded();
    const int before = started.Diamonds();
    ASSERT_TRUE(started.store->Buy(Products::FIRST_PAY));
    service->DeliverPurchase("tallomir_first_pay", "t-1");
    EXPECT_TRUE(started.data->record.userData.hasBuyFirst);
    EXPECT_EQ(started.Diamonds(), before + kFirstPayDiamonds);

    int finished = 0;
    started.store->OnPurchaseFinished.AddUnowned([&finished] { ++finished; });
    EXPECT_FALSE(started.store->Buy(Products::FIRST_PAY));
    EXPECT_EQ(service->purchasesAsked.size(), 1u) << "the second request never reaches the store";
    EXPECT_EQ(finished, 1) << "a waiting screen closes at once";
}

TEST_F(StoreTest, AnUnknownProductIsRefusedLoggedAndConfirmed) {
    GameStart& started = StartLoaded();
    const int before = started.Diamonds();
    EXPECT_EQ(service->DeliverPurchase("tallomir_gold_bar", "t-9"), PurchaseProcessingResult::Complete)
        << "confirmed, so the store stops handing it over";
    EXPECT_EQ(started.Diamonds(), before);
    EXPECT_TRUE(started.events.empty());
    EXPECT_EQ(log.LinesStartingWith("(STORE) No shop row").size(), 1u);
}

TEST_F(StoreTest, ABuyBeforeTheStoreStartedIsRefusedAndEndsTheWait) {
    GameStart& started = Start();
    int finished = 0;
    started.store->OnPurchaseFinished.AddUnowned([&finished] { ++finished; });
    EXPECT_FALSE(started.store->Buy(Products::PAY_ITEM1));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(log.LinesStartingWith("(STORE) Cannot buy product").size(), 1u);
    EXPECT_FALSE(started.store->GetLocalizedProductPrice(Products::PAY_ITEM1));
}

TEST_F(StoreTest, PricesComeFromTheStoreAndAnEmptyOneShowsDashes) {
    GameStart& started = StartLoaded();
    EXPECT_EQ(started.store->GetLocalizedProductPrice(Products::PAY_ITEM2), "$0.99");
    service->products[2].localizedPrice.clear();
    EXPECT_EQ(started.store->GetLocalizedProductPrice(Products::PAY_ITEM2), "-,--");
}

}  // namespace
