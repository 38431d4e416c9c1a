#pragma once
// The object pool. Road segments, add-on pieces, cars, wheel trails, rubies,
// sound emitters, pin joints and mission buttons are made when the pool
// starts and only borrowed during play, so nothing is created or destroyed
// during a race.
//
// A kind is the name a pooled class gives itself (its static PoolKind());
// a row's optional key tells apart several templates of one kind.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/poolable_object.hpp"
#include "foundation/scene_singleton.hpp"
#include "platform/system/log.hpp"
#include "platform/core/template.hpp"

namespace Quorvane {

/// One designer-set row of the pool.
struct ObjectPoolItem {
    rt::Template ObjectToPool;  // its root carries a PoolableObject of the row's kind
    std::string Kind;
    int AmountToPool = 0;
    std::string Key;
    bool ShouldExpand = false;

    /// A row for the pooled class T.
    template <class T>
    static ObjectPoolItem Of(rt::Template objectToPool, int amount, std::string key = {}, bool shouldExpand = false) {
        return {std::move(objectToPool), std::string(T::PoolKind()), amount, std::move(key), shouldExpand};
    }

    /// Diagnostics text: the template's name, then the key.
    std::string ToString() const { return ObjectToPool.name + "Key: " + Key; }
};

class ObjectPooler : public SceneSingleton<ObjectPooler> {
public:
    std::vector<ObjectPoolItem> ItemsToPool;
    std::map<std::string, std::vector<rt::Ref<PoolableObject>>, std::less<>> PoolDictionary;
    std::vector<rt::Ref<PoolableObject>> PooledObjects;

    void Awake() override {}  // registered at first access
    void Start() override { EnsureStarted(); }

    /// A ready, active copy of the kind, or nullptr.
    PoolableObject* GetPooledObject(std::string_view typeName, std::string_view key = {});

    /// The same for the pooled class T; logs and returns the copy when it
    /// lacks a T behaviour.
    template <class T>
    T* GetPooledObject(std::string_view key = {}) {
        PoolableObject* copy = GetPooledObject(T::PoolKind(), key);
        T* typed = copy ? copy->GetObject().GetComponent<T>() : nullptr;
        if (!typed) {
            rt::Log::Error("Component: " + std::string(T::PoolKind()) + " does not exist in PooledObject.");
            if (copy) copy->Deactivate();
        }
        return typed;
    }

    /// Returns every copy to the pool.
    static void CallAllPooledObjects(bool worldPosStays);

private:
    void EnsureStarted();
    PoolableObject* MakeCopy(const ObjectPoolItem& row);
    PoolableObject* FindFree(std::string_view typeName, std::string_view key) const;
    const ObjectPoolItem* FirstRow(std::string_view typeName, std::string_view key) const;

    bool started_ = false;
};

/// Returns every copy to the pool when it is created, so a scene that holds
/// one starts with the pool complete.
class ObjectPoolerCleaner : public rt::Behaviour {
public:
    void Awake() override { ObjectPooler::CallAllPooledObjects(true); }
};

}  // namespace Quorvane
