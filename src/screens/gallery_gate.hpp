#pragma once
// The gallery's trigger: a chequered gate across the car's lane that logs
// every car entering it and shows how many have.

#include "platform/core/behaviour.hpp"
#include "platform/core/ref.hpp"

namespace rt {
class WorldText;
}

class GalleryGate : public rt::Behaviour {
public:
    explicit GalleryGate(rt::WorldText& counter);

    int Entries() const { return entries_; }

    void Awake() override { Show(); }
    void OnTriggerEnter2D(rt::Collider2D& other) override;

private:
    void Show() const;

    rt::Ref<rt::WorldText> counter_;
    int entries_ = 0;
};
