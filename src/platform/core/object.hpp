#pragma once
// A scene object: name, tag, layer, own active flag, place in the hierarchy,
// transform and behaviours. The world owns every object; everyone else holds
// a Ref<Object>, which reads as absent once the object is destroyed.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"
#include "platform/core/ref.hpp"

namespace rt {

class World;

/// Which per-step hooks a behaviour class overrides, so that the world only
/// calls the hooks that do something.
struct HookMask {
    bool fixedUpdate = false;
    bool update = false;
    bool lateUpdate = false;
    unsigned pointer = 0;  // PointerEventKind bits

    template <class T>
    static constexpr HookMask Of() {
        return {Overrides<decltype(&T::FixedUpdate), decltype(&Behaviour::FixedUpdate)>(),
                Overrides<decltype(&T::Update), decltype(&Behaviour::Update)>(),
                Overrides<decltype(&T::LateUpdate), decltype(&Behaviour::LateUpdate)>(), PointerHooksOf<T>()};
    }

private:
    // A hook inherited unchanged from Behaviour keeps Behaviour's member-pointer type.
    template <class Mine, class Base>
    static constexpr bool Overrides() {
        return !std::is_same_v<Mine, Base>;
    }
    template <class T>
    static constexpr unsigned PointerHooksOf() {
        auto bit = [](bool overridden, PointerEventKind kind) { return overridden ? static_cast<unsigned>(kind) : 0u; };
        return bit(Overrides<decltype(&T::OnPointerDown), decltype(&Behaviour::OnPointerDown)>(), PointerEventKind::Down) |
               bit(Overrides<decltype(&T::OnBeginDrag), decltype(&Behaviour::OnBeginDrag)>(), PointerEventKind::BeginDrag) |
               bit(Overrides<decltype(&T::OnDrag), decltype(&Behaviour::OnDrag)>(), PointerEventKind::Drag) |
               bit(Overrides<decltype(&T::OnEndDrag), decltype(&Behaviour::OnEndDrag)>(), PointerEventKind::EndDrag) |
               bit(Overrides<decltype(&T::OnPointerUp), decltype(&Behaviour::OnPointerUp)>(), PointerEventKind::Up) |
               bit(Overrides<decltype(&T::OnPointerClick), decltype(&Behaviour::OnPointerClick)>(), PointerEventKind::Click);
    }
};

class Object : public Entity {
public:
    ~Object() override;

    World& GetWorld() const { return world_; }
    Ref<Object> GetRef() { return Ref<Object>(this); }

    // Identity.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Activity.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    /// True once Destroy was asked for, though the object lives until frame end.
    bool IsBeingDestroyed() const { return destroyQueued_; }

    // Hierarchy.
    Object* Parent() const { return parent_; }
    /// Moves this object under `parent` (nullptr: to the root). With
    /// worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Object* parent, bool worldPositionStays = true);
    const std::vector<Object*>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    Object* Child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    /// A descendant by a path of child names ("root/point"); inactive ones included.
    Object* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0)); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Object* ancestor) const;

    // Transform: local values, and world values through the parent chain.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position) {
        if (position == localPosition_) return;
        localPosition_ = position;
        TransformChanged();
    }
    float LocalRotation() const { return localRotation_; }  // degrees about z
    void SetLocalRotation(float degrees) {
        if (degrees == localRotation_) return;
        localRotation_ = degrees;
        TransformChanged();
    }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) {
        if (scale == localScale_) return;
        localScale_ = scale;
        TransformChanged();
    }
    /// Changes whenever the object's place in the world may have: its own
    /// transform, an ancestor's, or its parent changed. What derives from the
    /// world transform (a collider's shapes) keeps the revision it was made at
    /// and is made again only once it differs.
    std::uint64_t TransformRevision() const { return transformRevision_; }

    Vec3 Position() const;
    void SetPosition(Vec3 position);
    float Rotation() const;  // degrees about z, world
    void SetRotation(float degrees);
    Vec3 LossyScale() const;
    Vec3 TransformPoint(Vec3 localPoint) const;
    Vec3 InverseTransformPoint(Vec3 worldPoint) const;
    Vec3 TransformDirection(Vec3 localDirection) const;
    Vec3 InverseTransformDirection(Vec3 worldDirection) const;
    Vec3 Right() const { return TransformDirection({1, 0, 0}); }
    Vec3 Up() const { return TransformDirection({0, 1, 0}); }
    void Translate(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }

    // Behaviours.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& behaviour = *owned;
        Attach(std::move(owned), HookMask::Of<T>());
        return behaviour;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& b : components_) {
            if (b->destroyed_) continue;
            if (auto* found = dynamic_cast<T*>(b.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& b : components_) {
            if (b->destroyed_) continue;
            if (auto* found = dynamic_cast<T*>(b.get())) out.push_back(found);
        }
    }
    /// This object's behaviour of class T, or the first one below it (depth first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const Object* child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (const Object* child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_) {
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& Components() const { return components_; }

private:
    friend class World;

    Object(World& world, std::string name);
    void Attach(std::unique_ptr<Behaviour> behaviour, HookMask hooks);
    void UpdateActiveInHierarchy(std::vector<Object*>& changed);
    /// A new revision for this object and everything below it.
    void TransformChanged();

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Behaviour>> components_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_ = Vec3::One();
    std::uint64_t transformRevision_ = 0;
};

}  // namespace rt
