#include "foundation/poolable_object.hpp"

#include "foundation/object_pooler.hpp"
#include "platform/system/log.hpp"

namespace Quorvane {

void PoolableObject::Activate() {
    GetObject().SetActive(true);
    Init();
    isActive = true;
}

void PoolableObject::Deactivate() {
    isActive = false;
    if (OnDeactivate) OnDeactivate(*this);
    CleanUp();
    if (ObjectPooler* pooler = ObjectPooler::Instance()) GetObject().SetParent(&pooler->GetObject(), true);
    GetObject().SetActive(false);
    OnDeactivate = nullptr;
}

void PoolableObject::OnDisable() {
    // Hiding a copy behind the pool's back would leave it "in use" forever.
    if (!GetObject().ActiveSelf() && isActive) rt::Log::Error("DONT CALL SETACTIVE ON POOLABLE OBJECTS!!!");
}

}  // namespace Quorvane
