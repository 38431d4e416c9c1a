/*
 * Counts trigger entries and writes the count on a label, first on waking, so it starts at zero,
 * then after each entry.
 */
#include "screens/gallery_gate.hpp"

#include <fmt/format.h>

#include "platform/physics/collider2d.hpp"
#include "platform/system/log.hpp"
#include "platform/core/object.hpp"
#include "platform/render/world_text.hpp"

GalleryGate::GalleryGate(rt::WorldText& counter) : counter_(&counter) {}

void GalleryGate::OnTriggerEnter2D(rt::Collider2D& other) {
    ++entries_;
    rt::Log::Info(fmt::format("Gallery gate: {} entered (entry {})", other.GetObject().Name(), entries_));
    Show();
}

void GalleryGate::Show() const {
    // Entries are still counted and logged when the label is gone.
    if (rt::WorldText* counter = counter_.Get()) counter->SetText(fmt::format("gate ×{}", entries_));
}
