/*
 * Lends out hidden copies of templates and takes them back, telling a free copy from a lent one by
 * whether its object is active in the hierarchy. A request first makes sure the pool is filled,
 * then looks for a free copy of the kind and key, and only then lets a matching row add one.
 * PoolDictionary serves lookups by kind, while PooledObjects lists the copies flat for the mass
 * return.
 */
#include "foundation/object_pooler.hpp"

#include "platform/core/world.hpp"

namespace Quorvane {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    // For " ab " the first kept index is 1 and the last is 2, so the length is 2 - 1 + 1 = 2.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// An empty wanted key accepts any copy of the kind, but a copy with an empty key answers only to
// an empty request.
bool KeyMatches(std::string_view candidate, std::string_view wanted) { return wanted.empty() || candidate == wanted; }

}  // namespace

void ObjectPooler::EnsureStarted() {
    // Someone may ask for a copy before the pooler's own Start has run.
    if (started_) return;
    // Set before the copies are made, so a request arriving during the filling does not start it
    // again.
    started_ = true;
    PoolDictionary.clear();
    for (const ObjectPoolItem& row : ItemsToPool) {
        // A row with an amount of 0 still gets its entry, because GetPooledObject refuses a kind
        // without one before it considers growing.
        PoolDictionary.try_emplace(row.Kind);
        for (int i = 0; i < row.AmountToPool; ++i) MakeCopy(row);
    }
}

PoolableObject* ObjectPooler::MakeCopy(const ObjectPoolItem& row) {
    rt::Object& copy = GetWorld().Instantiate(row.ObjectToPool);
    copy.SetActive(false);
    copy.SetParent(&GetObject(), true);
    auto* pooled = copy.GetComponent<PoolableObject>();
    if (!pooled) {
        rt::Log::Error("Pool row " + row.ToString() + " makes copies without a PoolableObject");
        // The copy is in neither list yet, so it can be destroyed without leaving an entry behind.
        GetWorld().Destroy(copy);
        return nullptr;
    }
    pooled->Key = std::string(Trim(row.Key));
    PoolDictionary[row.Kind].push_back(pooled);
    PooledObjects.push_back(pooled);
    return pooled;
}

PoolableObject* ObjectPooler::FindFree(std::string_view typeName, std::string_view key) const {
    const auto kind = PoolDictionary.find(typeName);
    if (kind == PoolDictionary.end()) return nullptr;
    for (const auto& ref : kind->second) {
        PoolableObject* copy = ref.Get();
        if (copy && !copy->GetObject().ActiveInHierarchy() && KeyMatches(copy->Key, key)) return copy;
    }
    return nullptr;
}

const ObjectPoolItem* ObjectPooler::FirstRow(std::string_view typeName, std::string_view key) const {
    for (const ObjectPoolItem& row : ItemsToPool) {
        if (row.Kind == typeName && KeyMatches(Trim(row.Key), key)) return &row;
    }
    return nullptr;
}

PoolableObject* ObjectPooler::GetPooledObject(std::string_view typeName, std::string_view key) {
    EnsureStarted();
    // Row keys are trimmed the same way, so stray blanks on either side do not prevent a match.
    key = Trim(key);
    if (!PoolDictionary.contains(typeName)) return nullptr;
    PoolableObject* copy = FindFree(typeName, key);
    if (!copy) {
        // A pool grows by at most one copy per request, through its first matching row.
        const ObjectPoolItem* row = FirstRow(typeName, key);
        if (row && row->ShouldExpand) copy = MakeCopy(*row);
    }
    if (copy) copy->Activate();
    return copy;
}

void ObjectPooler::CallAllPooledObjects(bool worldPosStays) {
    ObjectPooler* pooler = Instance();
    if (!pooler) return;
    for (const auto& ref : pooler->PooledObjects) {
        PoolableObject* copy = ref.Get();
        if (!copy) continue;
        // A copy already hidden skips Deactivate, so its clean-up does not run twice, but it is
        // still moved back under the pooler.
        if (copy->GetObject().ActiveSelf()) copy->Deactivate();
        copy->GetObject().SetParent(&pooler->GetObject(), worldPosStays);
    }
}

}  // namespace Quorvane
