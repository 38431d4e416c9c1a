/*
 * Maintains an object's place in the scene tree and works out world position, rotation and scale
 * by walking the parent chain. Only local values are stored: the world setters convert their
 * argument to the parent's space and go through the local setters, which renew the revision of the
 * whole subtree. Changes of active flag or parent are reported to the world.
 */
#include "platform/core/object.hpp"

#include <algorithm>

#include "platform/core/world.hpp"

namespace rt {
namespace {

// An axis scaled to 0 can't be inverted; answering 0 keeps infinities and NaNs out of the results.
float SafeDivide(float value, float by) { return by == 0 ? 0 : value / by; }

}  // namespace

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)) {}

Object::~Object() = default;

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.OnHierarchyActivityChanged(*this);
}

void Object::TransformChanged() {
    ++transformRevision_;
    for (Object* child : children_) child->TransformChanged();
}

void Object::UpdateActiveInHierarchy(std::vector<Object*>& changed) {
    // Relies on the parent's stored flag, so a parent must be updated before its children, as the
    // recursion below does.
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // If this object's state stays the same, nothing below it can change through it, so the walk
    // ends. Objects that do switch are listed ahead of their descendants.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (Object* child : children_) child->UpdateActiveInHierarchy(changed);
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
    // Refusing the object itself and its descendants keeps the tree free of cycles, on which the
    // recursive walks would never end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // Read before relinking, because these getters go through parent_.
    const Vec3 worldPosition = Position();
    const float worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();

    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // World scale 6 under a parent scale of 2 leaves a local scale of 3.
        const Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3::One();
        localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
    }
    // Needed besides the setters: localScale_ was assigned directly, and without
    // worldPositionStays only the parent has changed.
    TransformChanged();
    world_.OnHierarchyActivityChanged(*this);
}

Object* Object::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Object* child : children_) {
        if (child->name_ != head) continue;
        if (slash == std::string_view::npos) return child;
        // Siblings may share a name, so a match lacking the rest of the path doesn't end the
        // search: for "root/point", a second "root" is still tried.
        if (Object* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int Object::SiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // Clamped after the erase, when size() counts only the other siblings: among three children,
    // an index of 3 becomes 2, the last place.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

Vec3 Object::TransformPoint(Vec3 p) const {
    // Scale comes first, then rotation, then translation. With scale 2, rotation 90 and position
    // (5, 0), the point (1, 0) goes to (2, 0), (0, 2) and finally (5, 2).
    const Vec2 turned = rt::Rotate(Vec2{p.x * localScale_.x, p.y * localScale_.y}, localRotation_);
    const Vec3 inParent{localPosition_.x + turned.x, localPosition_.y + turned.y,
                        localPosition_.z + p.z * localScale_.z};
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Object::InverseTransformPoint(Vec3 world) const {
    // Undoes TransformPoint in the opposite order, starting at the root: (5, 2) from the example
    // there goes to (0, 2), (2, 0) and back to (1, 0).
    const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vec3 offset = inParent - localPosition_;
    const Vec2 unturned = rt::Rotate(offset.xy(), -localRotation_);
    return {SafeDivide(unturned.x, localScale_.x), SafeDivide(unturned.y, localScale_.y),
            SafeDivide(offset.z, localScale_.z)};
}

Vec3 Object::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Object::SetPosition(Vec3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

// Angles are summed without wrapping, so 270 under a parent at 180 reads as 450.
float Object::Rotation() const { return parent_ ? parent_->Rotation() + localRotation_ : localRotation_; }

void Object::SetRotation(float degrees) { SetLocalRotation(parent_ ? degrees - parent_->Rotation() : degrees); }

// Multiplies axis by axis and ignores rotation, so it is only approximate when a turned object
// sits under an unevenly scaled parent.
Vec3 Object::LossyScale() const { return parent_ ? Scale(parent_->LossyScale(), localScale_) : localScale_; }

// Applies rotation only; neither position nor scale affects a direction, so its length is kept.
Vec3 Object::TransformDirection(Vec3 d) const { return {rt::Rotate(d.xy(), Rotation()), d.z}; }

Vec3 Object::InverseTransformDirection(Vec3 d) const { return {rt::Rotate(d.xy(), -Rotation()), d.z}; }

void Object::Attach(std::unique_ptr<Behaviour> behaviour, HookMask hooks) {
    behaviour->object_ = this;
    behaviour->pointerHooks_ = hooks.pointer;
    // Taken before the move leaves the pointer null; the behaviour itself stays at the same
    // address.
    Behaviour& attached = *behaviour;
    components_.push_back(std::move(behaviour));
    world_.Register(attached, hooks);
}

}  // namespace rt
