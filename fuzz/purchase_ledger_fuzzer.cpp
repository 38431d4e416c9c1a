// The ledger of granted purchases as a tampered save may hold it: the stored
// record is read as start-up reads it, then every transaction the ledger
// lists is handed over again, as a store re-delivers after a crash. None may
// pay a diamond, a new one pays once, and the ledger stays within its bound.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/user_data.hpp"
#include "services/purchase_grant.hpp"

namespace {

[[noreturn]] void Stop(const std::string& reason) {
    std::fprintf(stderr, "%s\n", reason.c_str());
    std::abort();
}

const std::vector<data::Shop> kShops{{"first", 0, 300, "$0.99", ""}, {"pack", 0, 60, "$0.99", ""}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    std::optional<data::UserData> record = data::UserDataFromJson(text, nullptr);
    if (!record) return 0;
    const int diamonds = record->diamond;
    const std::vector<std::string> listed = record->grantedPurchases;
    for (const std::string& transaction : listed) {
        if (GrantPurchase(*record, kShops, {"pack", transaction}).result != GrantResult::AlreadyGranted) {
            Stop("a listed transaction was paid again: " + transaction);
        }
    }
    if (record->diamond != diamonds) Stop("the diamonds changed without a new purchase");

    const std::string fresh = "fuzz-fresh-transaction";
    const bool wasListed = record->grantedPurchases.end() !=
                           std::find(record->grantedPurchases.begin(), record->grantedPurchases.end(), fresh);
    const GrantResult first = GrantPurchase(*record, kShops, {"pack", fresh}).result;
    if (!wasListed && first != GrantResult::Granted) Stop("a new purchase was not paid");
    if (GrantPurchase(*record, kShops, {"pack", fresh}).result != GrantResult::AlreadyGranted) {
        Stop("one transaction was paid twice");
    }
    if (!wasListed && record->grantedPurchases.size() > std::max(listed.size(), kGrantedPurchasesKept)) {
        Stop("the ledger outgrew its bound");
    }

    // What is saved reads back with the same ledger.
    const std::optional<data::UserData> saved = data::UserDataFromJson(data::ToJson(*record), nullptr);
    if (!saved || saved->grantedPurchases != record->grantedPurchases) Stop("the ledger does not read back as saved");
    return 0;
}
