/*
 * Translates between UI objects and slash-separated paths. PathOf climbs from the element to the
 * first root canvas and puts each step in front, while FindByPath goes down from the roots one
 * step at a time. Both count same-named siblings in the same list order, so a path holds only as
 * long as that order and the names do.
 */
#include "platform/ui/ui_element_path.hpp"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "platform/core/object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_system.hpp"

namespace rt {
namespace {

std::vector<Object*> RootsOf(const UiSystem& ui) {
    std::vector<Object*> roots;
    for (Canvas* canvas : ui.Canvases()) roots.push_back(&canvas->GetObject());
    return roots;
}

struct Step {
    std::string_view name;
    std::size_t place = 0;
};

// "Row[3]" is the fourth "Row"; anything else is a plain name.
Step ParseStep(std::string_view step) {
    // Searches from the right, so only the last bracket pair can be a place and a name may contain
    // brackets of its own.
    const std::size_t open = step.rfind('[');
    if (open == std::string_view::npos || !step.ends_with(']')) return {step};
    const std::string_view digits = step.substr(open + 1, step.size() - open - 2);
    std::size_t place = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), place);
    // Brackets that don't hold a whole number belong to the name: "Row[]" and "Row[3a]" are looked
    // up as they stand.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) return {step};
    return {step.substr(0, open), place};
}

Object* Pick(const std::vector<Object*>& siblings, Step step) {
    for (Object* sibling : siblings) {
        if (sibling->Name() != step.name) continue;
        if (step.place == 0) return sibling;
        // The step is a copy, so its place can serve as the countdown: for "Row[2]" two matches
        // are passed over and the third is returned.
        --step.place;
    }
    return nullptr;
}

}  // namespace

std::string StepOf(const Object& element, const std::vector<Object*>& siblings) {
    const auto named = [&](const Object* o) { return o->Name() == element.Name(); };
    if (std::count_if(siblings.begin(), siblings.end(), named) < 2) return element.Name();
    // Counts the namesakes in front of the element, which must itself be among the siblings.
    const auto place = std::count_if(siblings.begin(), std::find(siblings.begin(), siblings.end(), &element), named);
    return fmt::format("{}[{}]", element.Name(), place);
}

std::string PathOf(const UiSystem& ui, const Object& element) {
    const std::vector<Object*> roots = RootsOf(ui);
    std::string path;
    for (const Object* o = &element; o; o = o->Parent()) {
        const bool root = std::find(roots.begin(), roots.end(), o) != roots.end();
        // A parentless object that is no root canvas borrows the roots as siblings just to form a
        // step; the loop then ends and the path is dropped.
        const std::string step = StepOf(*o, root ? roots : o->Parent() ? o->Parent()->Children() : roots);
        path = path.empty() ? step : step + "/" + path;
        if (root) return path;
    }
    return {};
}

Object* FindByPath(const UiSystem& ui, std::string_view path) {
    const std::vector<Object*> roots = RootsOf(ui);
    const std::vector<Object*>* siblings = &roots;
    Object* found = nullptr;
    // The <= lets an empty path, or the end of one with a trailing slash, count as a step with an
    // empty name instead of being skipped.
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        found = Pick(*siblings, ParseStep(path.substr(start, slash - start)));
        if (!found) return nullptr;
        siblings = &found->Children();
        // On the last step slash equals the path's size, so this goes one past it and ends the
        // loop.
        start = slash + 1;
    }
    return found;
}

}  // namespace rt
