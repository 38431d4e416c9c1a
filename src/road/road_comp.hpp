#pragma once
// A numbered piece of scenery fixed to a segment where the level asks for
// one. Its pool key is "RoadComp" followed by its number.

#include <string>
#include <string_view>

#include "foundation/poolable_object.hpp"

class RoadComp : public Quorvane::PoolableObject {
public:
    static constexpr std::string_view PoolKind() { return "RoadComp"; }
    /// The pool key of piece number `number`.
    static std::string KeyOf(int number) { return std::string(PoolKind()) + std::to_string(number); }

    void Init() override {}
    void CleanUp() override {}
};
