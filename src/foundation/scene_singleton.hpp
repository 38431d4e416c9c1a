#pragma once
// The base of every manager that exists once per scene. Instance() finds the
// scene's behaviour of class T on first access (it never creates one) and
// runs its Init once.
//
// At creation the default Awake registers the instance; a second instance
// logs an error and destroys itself (the behaviour only). A manager that
// overrides Awake without calling SceneSingleton::Awake() is registered by
// the first Instance() call instead.

#include <string>
#include <typeinfo>

#include "foundation/base_behaviour.hpp"
#include "platform/system/log.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/world.hpp"

namespace Quorvane {

std::string ReadableClassName(const std::type_info& type);

template <class T>
class SceneSingleton : public BaseBehaviour {
public:
    static T* Instance() {
        T* live = instance_.Get();
        if (!live) {
            rt::World* world = rt::World::Current();
            live = world ? world->FindObjectOfType<T>() : nullptr;
            if (!live) return nullptr;
            instance_ = live;
        }
        InitOnce(*live);
        return live;
    }

protected:
    /// One-time set-up of the registered instance; called by the singleton
    /// machinery, never by callers.
    virtual void Init() {}

    void Awake() override {
        T& self = static_cast<T&>(*this);
        if (!instance_) {
            instance_ = &self;
        } else if (instance_.Get() != &self) {
            rt::Log::Error("Another instance of " + ReadableClassName(typeid(T)) +
                           " is already exist! Destroying self...");
            GetWorld().DestroyImmediate(*this);
            return;
        }
        InitOnce(self);
    }

    void OnDestroy() override {
        if (instance_.Get() == this) isInitialized_ = false;
    }

    void OnApplicationQuit() override { instance_.Reset(); }

private:
    static void InitOnce(T& live) {
        if (isInitialized_) return;
        isInitialized_ = true;
        static_cast<SceneSingleton&>(live).Init();
    }

    static inline rt::Ref<T> instance_;
    static inline bool isInitialized_ = false;
};

}  // namespace Quorvane
