#pragma once
// The base of every pooled behaviour. A copy is free (hidden, child of the
// pooler) or in use (shown, Init has run). Users take copies from the
// ObjectPooler and give them back only with Deactivate, never by hiding them.

#include <functional>
#include <string>

#include "foundation/base_behaviour.hpp"

namespace Quorvane {

class PoolableObject : public BaseBehaviour {
public:
    /// One-shot notice for the copy's current user; cleared at every Deactivate.
    std::function<void(PoolableObject&)> OnDeactivate;
    /// The trimmed key of the pool row this copy was made from.
    std::string Key;

    void Activate();
    void Deactivate();
    bool IsInUse() const { return isActive; }

    /// Readies the copy for a new use.
    virtual void Init() = 0;
    /// Undoes what the use changed.
    virtual void CleanUp() = 0;

    void OnDisable() override;

private:
    bool isActive = false;
};

}  // namespace Quorvane
