/*
 * Turns a layout's text into an element tree in two passes. The first goes down the JSON
 * recursively, reading each element's name, placement, widgets and children; the second walks the
 * finished tree and drops widget references that lead nowhere. It has to wait, since a widget is
 * read before the children its references name. Both passes add to one problems list, and a
 * LayoutPieceLeftOut thrown below the root is caught in the loop over the nearest widgets or
 * children, so it costs that entry and not the screen.
 */
#include "platform/ui/layout/ui_layout_parser.hpp"

#include <algorithm>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/ui/layout/ui_layout_json.hpp"
#include "platform/ui/layout/ui_layout_widgets.hpp"

namespace rt {
namespace {

using nlohmann::json;

bool AnchorsMeet(const LayoutPlacement& placement, int axis) {
    // Left out, the anchors are the parent's centre, and meet.
    const Vec2 min = placement.anchorMin.value_or(Vec2{0.5f, 0.5f});
    // With one anchor given, the other still falls back to the centre: anchorMin [0,0.5] alone
    // leaves the anchors apart in x and meeting in y.
    const Vec2 max = placement.anchorMax.value_or(Vec2{0.5f, 0.5f});
    return axis == 0 ? min.x == max.x : min.y == max.y;
}

// Where the anchors meet, the size delta is the size itself (a negative one
// draws, but no touch can land in it); apart, it is a margin and may be negative.
std::optional<Vec2> ReadSizeDelta(LayoutFields& rect, const LayoutPlacement& placement) {
    const std::optional<Vec2> size = rect.Get<Vec2>("sizeDelta");
    // Each axis is judged alone: with anchorMin [0,0.5] and anchorMax [1,0.5], a sizeDelta of
    // [-20,40] passes as a margin in x, while [-20,-40] is refused for its height, and then both
    // numbers are dropped.
    const bool negativeSize =
        size && ((size->x < 0 && AnchorsMeet(placement, 0)) || (size->y < 0 && AnchorsMeet(placement, 1)));
    if (!negativeSize) return size;
    rect.Report("sizeDelta", fmt::format("expected no negative width or height where the anchors meet (set anchorMin "
                                         "and anchorMax apart for a margin), got [{},{}]",
                                         size->x, size->y));
    return std::nullopt;
}

LayoutPlacement ReadPlacement(LayoutFields& rect) {
    LayoutPlacement placement;
    const std::optional<Vec2> anchor = rect.Get<Vec2>("anchor");
    if (anchor && (rect.Has("anchorMin") || rect.Has("anchorMax"))) {
        rect.Report("anchor", "give either anchor or anchorMin and anchorMax");
    }
    // A lone anchor becomes both corners, so the anchors meet on both axes. Mixed with anchorMin
    // or anchorMax, it gives way to them, and whichever of the two is not given stays empty.
    if (anchor && !rect.Has("anchorMin") && !rect.Has("anchorMax")) {
        placement.anchorMin = placement.anchorMax = anchor;
    } else {
        placement.anchorMin = rect.Get<Vec2>("anchorMin");
        placement.anchorMax = rect.Get<Vec2>("anchorMax");
    }
    placement.pivot = rect.Get<Vec2>("pivot");
    placement.anchoredPosition = rect.Get<Vec2>("anchoredPosition");
    // Has to follow the anchors: ReadSizeDelta judges the size by those already stored in the
    // placement.
    placement.sizeDelta = ReadSizeDelta(rect, placement);
    rect.ReportUnknown();
    return placement;
}

void ReadWidgets(LayoutFields& fields, LayoutElement& element) {
    for (const json* item : fields.Items("widgets")) {
        try {
            LayoutFields widgetFields(*item, fields.Context(), fields.Problems());
            LayoutWidget widget = ReadWidget(widgetFields);
            const bool repeated = std::any_of(element.widgets.begin(), element.widgets.end(),
                                              [&](const LayoutWidget& other) { return other.kind == widget.kind; });
            // The first widget of a kind wins. The repeat has been read in full by now, so
            // problems in its own fields are reported too.
            if (repeated) {
                fields.Problems().push_back(fmt::format("{}: a second '{}' widget", fields.Context(), widget.kind));
                continue;
            }
            element.widgets.push_back(std::move(widget));
        } catch (const LayoutPieceLeftOut&) {
            // Reported; the rest goes on without it.
        }
    }
}

// The name comes first: it is part of the path every later problem names.
std::string NameOf(const json& item, std::string_view parentPath, std::size_t index, LayoutProblems& problems) {
    const auto name = item.is_object() ? item.find("name") : item.end();
    // For anything but an object, name is just an end iterator, so the tests before name-> must
    // stay in front of it.
    if (!item.is_object() || name == item.end() || !name->is_string() || name->get<std::string>().empty()) {
        problems.push_back(fmt::format("{}/#{}: every element needs a \"name\"", parentPath, index + 1));
        throw LayoutPieceLeftOut{};
    }
    return name->get<std::string>();
}

LayoutElement ReadElement(const json& item, std::string_view parentPath, std::size_t index, int depth,
                          LayoutProblems& problems);

void ReadChildren(LayoutFields& fields, LayoutElement& element, int depth) {
    const std::vector<const json*> children = fields.Items("children");
    for (std::size_t i = 0; i < children.size(); ++i) {
        // The root has depth 0, so an element at depth 64 is still read, but each of its children
        // is reported and skipped unread. This also bounds the recursion of CheckReferences and
        // FindBelow over the finished tree.
        if (depth == kDeepestLayoutElement) {
            fields.Problems().push_back(
                fmt::format("{}/#{}: more than {} elements deep", fields.Context(), i + 1, kDeepestLayoutElement));
            continue;
        }
        try {
            element.children.push_back(ReadElement(*children[i], fields.Context(), i, depth + 1, fields.Problems()));
        } catch (const LayoutPieceLeftOut&) {
            // Reported; the rest goes on without it.
        }
    }
}

LayoutElement ReadElement(const json& item, std::string_view parentPath, std::size_t index, int depth,
                          LayoutProblems& problems) {
    LayoutElement element;
    element.name = NameOf(item, parentPath, index, problems);
    LayoutFields fields(item, fmt::format("{}/{}", parentPath, element.name), problems);
    // The result is dropped because NameOf took the name straight from the JSON, before fields
    // existed. This is the one time the name is read through fields, ahead of ReportUnknown.
    fields.Get<std::string>("name");
    element.active = fields.Get<bool>("active").value_or(true);
    if (std::optional<LayoutFields> rect = fields.Object("rect")) element.placement = ReadPlacement(*rect);
    ReadWidgets(fields, element);
    ReadChildren(fields, element, depth);
    fields.ReportUnknown();
    return element;
}

// As Object::Find looks: the first child of each name that leads on.
const LayoutElement* FindBelow(const LayoutElement& element, std::string_view path) {
    const std::size_t slash = path.find('/');
    // For "Panel/Label" the head is "Panel" and "Label" is looked up below it; without a slash the
    // head is the whole path. An empty step, as in "Panel/", finds nothing, since NameOf lets no
    // empty name into the tree.
    const std::string_view head = path.substr(0, slash);
    for (const LayoutElement& child : element.children) {
        if (child.name != head) continue;
        // The last step settles on the first child of that name, even if a later one of the same
        // name has the part the reference needs.
        if (slash == std::string_view::npos) return &child;
        if (const LayoutElement* found = FindBelow(child, path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool ProvidesPart(const LayoutElement& element, LayoutPart need) {
    // An element without widgets can still be referred to as an element; any_of over its empty
    // list would say no.
    return need == LayoutPart::Element || std::any_of(element.widgets.begin(), element.widgets.end(),
                       [need](const LayoutWidget& widget) { return Provides(widget.part, need); });
}

constexpr std::string_view PartName(LayoutPart part) {
    return part == LayoutPart::Text ? "text" : part == LayoutPart::Graphic ? "graphic" : "element";
}

// What is wrong with the reference, if anything.
std::optional<std::string> ReferenceProblem(const LayoutElement& element, const LayoutReference& reference) {
    const LayoutElement* target = FindBelow(element, reference.path);
    if (!target) return fmt::format("{}: no child '{}'", reference.field, reference.path);
    if (!ProvidesPart(*target, reference.need)) {
        return fmt::format("{}: '{}' has no {}", reference.field, reference.path, PartName(reference.need));
    }
    return std::nullopt;
}

// A reference that leads nowhere is dropped: the widget keeps its default.
void CheckReferences(LayoutElement& element, std::string_view parentPath, LayoutProblems& problems) {
    const std::string path = fmt::format("{}/{}", parentPath, element.name);
    for (LayoutWidget& widget : element.widgets) {
        // The predicate also does the reporting; erase_if calls it once for each reference, so a
        // bad one gives one problem.
        std::erase_if(widget.references, [&](const LayoutReference& reference) {
            const std::optional<std::string> problem = ReferenceProblem(element, reference);
            if (problem) problems.push_back(fmt::format("{}: {}", path, *problem));
            return problem.has_value();
        });
    }
    for (LayoutElement& child : element.children) CheckReferences(child, path, problems);
}

}  // namespace

LayoutElement ParseLayout(std::string_view text, LayoutProblems& problems) {
    // The parsed JSON is a temporary that lives until this statement ends, which covers the
    // pointers that Items hands out while the elements are read.
    LayoutElement root = ReadElement(ReadLayoutJson(text, problems), "", 0, 0, problems);
    CheckReferences(root, "", problems);
    return root;
}

}  // namespace rt
