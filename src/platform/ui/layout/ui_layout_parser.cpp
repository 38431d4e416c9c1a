#include "platform/ui/layout/ui_layout_parser.hpp"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/ui/layout/ui_layout_fields.hpp"
#include "platform/ui/layout/ui_layout_widgets.hpp"

namespace rt {
namespace {

using nlohmann::json;

// The line and column of a byte offset (nlohmann's, one past the byte it stopped at).
std::string PositionOf(std::string_view text, std::size_t byte) {
    const std::string_view before = text.substr(0, std::min(byte > 0 ? byte - 1 : 0, text.size()));
    const std::size_t lineStart = before.rfind('\n');
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const std::size_t column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return fmt::format("line {}, column {}", line, column);
}

// nlohmann's message without its own prefix ("[json.exception...] parse error at ...: ").
std::string_view ProblemOf(const json::parse_error& error) {
    const std::string_view message = error.what();
    const std::size_t column = message.find("column ");
    const std::size_t colon = message.find(": ", column == std::string_view::npos ? 0 : column);
    return colon == std::string_view::npos ? message : message.substr(colon + 2);
}

json ParseJson(std::string_view text) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& error) {
        throw LayoutError(fmt::format("{}: {}", PositionOf(text, error.byte), ProblemOf(error)));
    }
}

LayoutPlacement ReadPlacement(LayoutFields& rect) {
    LayoutPlacement placement;
    if (const std::optional<Vec2> anchor = rect.Get<Vec2>("anchor")) {
        if (rect.Has("anchorMin") || rect.Has("anchorMax")) {
            rect.Fail("anchor", "give either anchor or anchorMin and anchorMax");
        }
        placement.anchorMin = placement.anchorMax = anchor;
    } else {
        placement.anchorMin = rect.Get<Vec2>("anchorMin");
        placement.anchorMax = rect.Get<Vec2>("anchorMax");
    }
    placement.pivot = rect.Get<Vec2>("pivot");
    placement.anchoredPosition = rect.Get<Vec2>("anchoredPosition");
    placement.sizeDelta = rect.Get<Vec2>("sizeDelta");
    rect.RejectUnknown();
    return placement;
}

void ReadWidgets(LayoutFields& fields, LayoutElement& element) {
    for (const json* item : fields.Items("widgets")) {
        LayoutFields widgetFields(*item, fields.Context());
        LayoutWidget widget = ReadWidget(widgetFields);
        const bool repeated = std::any_of(element.widgets.begin(), element.widgets.end(),
                                          [&](const LayoutWidget& other) { return other.kind == widget.kind; });
        if (repeated) throw LayoutError(fmt::format("{}: a second '{}' widget", fields.Context(), widget.kind));
        element.widgets.push_back(std::move(widget));
    }
}

// The name comes first: it is part of the path every later error names.
std::string NameOf(const json& item, std::string_view parentPath, std::size_t index) {
    const auto name = item.is_object() ? item.find("name") : item.end();
    if (!item.is_object() || name == item.end() || !name->is_string() || name->get<std::string>().empty()) {
        throw LayoutError(fmt::format("{}/#{}: every element needs a \"name\"", parentPath, index + 1));
    }
    return name->get<std::string>();
}

LayoutElement ReadElement(const json& item, std::string_view parentPath, std::size_t index) {
    LayoutElement element;
    element.name = NameOf(item, parentPath, index);
    const std::string path = fmt::format("{}/{}", parentPath, element.name);
    LayoutFields fields(item, path);
    fields.Get<std::string>("name");
    element.active = fields.Get<bool>("active").value_or(true);
    if (std::optional<LayoutFields> rect = fields.Object("rect")) element.placement = ReadPlacement(*rect);
    ReadWidgets(fields, element);
    const std::vector<const json*> children = fields.Items("children");
    for (std::size_t i = 0; i < children.size(); ++i) element.children.push_back(ReadElement(*children[i], path, i));
    fields.RejectUnknown();
    return element;
}

// As Object::Find looks: the first child of each name that leads on.
const LayoutElement* FindBelow(const LayoutElement& element, std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const LayoutElement& child : element.children) {
        if (child.name != head) continue;
        if (slash == std::string_view::npos) return &child;
        if (const LayoutElement* found = FindBelow(child, path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool ProvidesPart(const LayoutElement& element, LayoutPart need) {
    return need == LayoutPart::Element || std::any_of(element.widgets.begin(), element.widgets.end(),
                       [need](const LayoutWidget& widget) { return Provides(widget.part, need); });
}

constexpr std::string_view PartName(LayoutPart part) {
    return part == LayoutPart::Text ? "text" : part == LayoutPart::Graphic ? "graphic" : "element";
}

void CheckReferences(const LayoutElement& element, std::string_view parentPath) {
    const std::string path = fmt::format("{}/{}", parentPath, element.name);
    for (const LayoutWidget& widget : element.widgets) {
        for (const LayoutReference& reference : widget.references) {
            const LayoutElement* target = FindBelow(element, reference.path);
            if (!target) {
                throw LayoutError(fmt::format("{}: {}: no child '{}'", path, reference.field, reference.path));
            }
            if (!ProvidesPart(*target, reference.need)) {
                throw LayoutError(fmt::format("{}: {}: '{}' has no {}", path, reference.field, reference.path,
                                              PartName(reference.need)));
            }
        }
    }
    for (const LayoutElement& child : element.children) CheckReferences(child, path);
}

}  // namespace

LayoutElement ParseLayout(std::string_view text) {
    LayoutElement root = ReadElement(ParseJson(text), "", 0);
    CheckReferences(root, "");
    return root;
}

}  // namespace rt
