/*
 * Reads one widget's JSON into a LayoutWidget without touching any object. ReadWidget picks a
 * reader by the widget's type, and the reader checks the fields at once but stores what they ask
 * for as steps in a WidgetSteps. Finish packs those steps into the widget's add function, which
 * later creates the behaviour and runs them in the order they were recorded, so the order of calls
 * in a reader is the order of the setters. Paths to other elements are kept apart as references,
 * because their targets don't exist until the whole tree is built.
 */
#include "platform/ui/layout/ui_layout_widgets.hpp"

#include <array>
#include <filesystem>
#include <functional>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/system/assets.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"

namespace rt {
namespace {

// Spellings a layout may use, each with its value. N has to match the number of rows: too small
// doesn't compile, and too large fills the rest of the array with empty names.
template <class E, std::size_t N>
using Choices = std::array<std::pair<std::string_view, E>, N>;

constexpr Choices<Image::Type, 2> kImageTypes{{{"simple", Image::Type::Simple}, {"filled", Image::Type::Filled}}};
constexpr Choices<FillMethod, 3> kFillMethods{
    {{"horizontal", FillMethod::Horizontal}, {"vertical", FillMethod::Vertical}, {"radial360", FillMethod::Radial360}}};
constexpr Choices<FillOrigin, 4> kFillOrigins{{{"left", FillOrigin::Left},
                                               {"right", FillOrigin::Right},
                                               {"bottom", FillOrigin::Bottom},
                                               {"top", FillOrigin::Top}}};
constexpr Choices<TextAnchor, 9> kAlignments{{{"upperLeft", TextAnchor::UpperLeft},
                                              {"upperCenter", TextAnchor::UpperCenter},
                                              {"upperRight", TextAnchor::UpperRight},
                                              {"middleLeft", TextAnchor::MiddleLeft},
                                              {"middleCenter", TextAnchor::MiddleCenter},
                                              {"middleRight", TextAnchor::MiddleRight},
                                              {"lowerLeft", TextAnchor::LowerLeft},
                                              {"lowerCenter", TextAnchor::LowerCenter},
                                              {"lowerRight", TextAnchor::LowerRight}}};
constexpr Choices<Text::HorizontalOverflow, 2> kHorizontalOverflows{
    {{"wrap", Text::HorizontalOverflow::Wrap}, {"overflow", Text::HorizontalOverflow::Overflow}}};
constexpr Choices<Text::VerticalOverflow, 2> kVerticalOverflows{
    {{"truncate", Text::VerticalOverflow::Truncate}, {"overflow", Text::VerticalOverflow::Overflow}}};
constexpr Choices<ScrollRect::MovementType, 2> kMovements{
    {{"elastic", ScrollRect::MovementType::Elastic}, {"clamped", ScrollRect::MovementType::Clamped}}};
constexpr Choices<CanvasScaler::Mode, 2> kScalerModes{
    {{"expand", CanvasScaler::Mode::Expand}, {"matchWidthOrHeight", CanvasScaler::Mode::MatchWidthOrHeight}}};

// The largest font a layout may ask for: a glyph as tall as the whole
// reference screen. Far larger, drawing one letter takes gigabytes.
constexpr NumberLimits kFontSizes{1, 1920};
// A reference screen of no size would scale its canvas without end.
constexpr NumberLimits kScreenLengths{1, std::numeric_limits<float>::max()};

// Collects a widget's steps as its fields are read.
template <class W>
class WidgetSteps {
public:
    // Keeps a reference to the fields, so the collector must not outlive them. The steps it
    // records hold copies of their values and don't need the fields any more.
    WidgetSteps(LayoutFields& fields, std::string kind, LayoutPart part)
        : fields_(fields), kind_(std::move(kind)), part_(part) {}

    /// Calls the setter with the field's value, when the file gives one that is right.
    template <class V, class Setter>
    WidgetSteps& Set(std::string_view key, Setter setter, NumberLimits limits = {}) {
        // A field that is absent or wrong records no step, which is how the widget keeps its own
        // default.
        if (std::optional<V> value = fields_.Get<V>(key, limits)) {
            // std::invoke lets the setter be a member function, a base class's included
            // (Graphic::SetColor on an Image), or a lambda taking the widget, as for nativeSize.
            Then([value = std::move(*value), setter](W& widget) { std::invoke(setter, widget, value); });
        }
        return *this;
    }
    template <class Table, class Setter>
    WidgetSteps& Choose(std::string_view key, const Table& table, Setter setter) {
        // As in Set, no match means no step. The value's type comes from the table, so a table
        // paired with another enum's setter doesn't compile.
        if (const auto value = fields_.Choice(key, table)) {
            Then([value = *value, setter](W& widget) { std::invoke(setter, widget, value); });
        }
        return *this;
    }
    // Records a step unconditionally, for work that takes more than passing one field to one
    // setter, such as loading a sprite or setting a group of colours.
    WidgetSteps& Then(std::function<void(W&)> step) {
        steps_.push_back(std::move(step));
        return *this;
    }
    /// A path to an element below this one, handed to `link` once the tree exists.
    template <class Link>
    WidgetSteps& Refer(std::string_view key, LayoutPart need, Link link) {
        const std::optional<std::string> path = fields_.Get<std::string>(key);
        if (!path) return *this;
        // An empty path is reported here, at the field itself; it names no child, so the later
        // lookup could not follow it.
        if (path->empty()) {
            fields_.Report(key, "expected a path of child names, got \"\"");
            return *this;
        }
        // The path is only stored here; the parser follows it once all elements are read and drops
        // it if the target lacks the needed part. The link uses the W on self without a check, so
        // the widget's add must have run on that object first.
        references_.push_back({fmt::format("{}: {}", kind_, key), *path, need,
                               [link](Object& self, Object& target) { link(*self.GetComponent<W>(), target); }});
        return *this;
    }

    // Call it once, as the last thing a reader does: ReportUnknown has to come after the reads,
    // and the steps and references are moved out, leaving the collector empty.
    LayoutWidget Finish() {
        fields_.ReportUnknown();
        LayoutWidget widget{kind_, part_, {}, std::move(references_)};
        // The lambda owns the steps and doesn't change them, so it can be run for several objects,
        // each getting a W of its own.
        widget.add = [steps = std::move(steps_)](Object& object) {
            W& added = object.AddComponent<W>();
            for (const auto& step : steps) step(added);
        };
        return widget;
    }

private:
    LayoutFields& fields_;
    std::string kind_;
    LayoutPart part_;
    std::vector<std::function<void(W&)>> steps_;
    std::vector<LayoutReference> references_;
};

// A file under the assets folder, checked when the layout loads rather than
// showing a stand-in the first time the screen opens.
std::optional<std::string> AssetPath(LayoutFields& fields, std::string_view key) {
    // What is returned is the name as the layout wrote it, not the resolved file: the steps hand
    // that name to LoadSprite, and the resolved path serves just for the check.
    std::optional<std::string> path = fields.Get<std::string>(key);
    if (!path) return path;
    const std::optional<std::filesystem::path> file = Assets::PathOf(*path);
    if (!file) {
        fields.Report(key, fmt::format("'{}' is not a name inside the assets", *path));
        return std::nullopt;
    }
    std::error_code error;
    // The overload with an error code reports through it instead of throwing. A folder is not a
    // regular file either, so naming one ends in the "no file" problem below.
    if (std::filesystem::is_regular_file(*file, error)) return path;
    // A name the file system refuses outright (too long, say) is as absent as a missing file.
    const bool refused = error && error != std::errc::no_such_file_or_directory;
    const std::string why = refused ? fmt::format(" ({})", error.message()) : "";
    fields.Report(key, fmt::format("no file '{}' in the assets{}", *path, why));
    return std::nullopt;
}

// Fields shared by image, rawImage and text. The word template is needed because the type of steps
// depends on G, and without it the < would be read as less-than.
template <class G>
void ReadGraphicFields(WidgetSteps<G>& steps) {
    steps.template Set<Color>("color", &Graphic::SetColor).template Set<bool>("raycastTarget", &Graphic::SetRaycastTarget);
}

LayoutWidget ReadImage(LayoutFields& fields) {
    WidgetSteps<Image> steps(fields, "image", LayoutPart::Graphic);
    // The sprite's step is recorded first, so that it is in place when nativeSize runs. If the
    // file is missing, that is reported and the image's other fields still apply.
    if (const auto sprite = AssetPath(fields, "sprite")) {
        // The file was checked while reading, but the sprite is loaded when the step runs, as the
        // object is built.
        steps.Then([path = *sprite](Image& image) { image.SetSprite(LoadSprite(path)); });
    }
    ReadGraphicFields(steps);
    steps.Choose("imageType", kImageTypes, &Image::SetType)
        .Set<bool>("preserveAspect", &Image::SetPreserveAspect)
        .Choose("fillMethod", kFillMethods, &Image::SetFillMethod)
        .Choose("fillOrigin", kFillOrigins, &Image::SetFillOrigin)
        .Set<float>("fillAmount", &Image::SetFillAmount)
        .Set<bool>("fillClockwise", &Image::SetFillClockwise)
        // Last: it sizes the rect to the sprite set above.
        .Set<bool>("nativeSize", [](Image& image, bool native) {
            // With nativeSize false the step still runs, but leaves the rect alone.
            if (native) image.SetNativeSize();
        });
    return steps.Finish();
}

LayoutWidget ReadRawImage(LayoutFields& fields) {
    WidgetSteps<RawImage> steps(fields, "rawImage", LayoutPart::Graphic);
    if (const auto texture = AssetPath(fields, "texture")) {
        // The picture goes through LoadSprite as for an image, but just its texture is passed on.
        steps.Then([path = *texture](RawImage& image) { image.SetTexture(LoadSprite(path)->texture); });
    }
    ReadGraphicFields(steps);
    steps.Set<RectF>("uvRect", &RawImage::SetUvRect);
    return steps.Finish();
}

LayoutWidget ReadText(LayoutFields& fields) {
    // The part is Text, which Provides accepts for a Graphic too, so a text can serve as a
    // button's targetGraphic as well as an input field's textComponent.
    WidgetSteps<Text> steps(fields, "text", LayoutPart::Text);
    steps.Set<std::string>("text", &Text::SetText)
        .Set<int>("fontSize", &Text::SetFontSize, kFontSizes)
        .Set<bool>("bold", &Text::SetBold);
    ReadGraphicFields(steps);
    steps.Choose("alignment", kAlignments, &Text::SetAlignment)
        .Choose("horizontalOverflow", kHorizontalOverflows, &Text::SetHorizontalOverflow)
        .Choose("verticalOverflow", kVerticalOverflows, &Text::SetVerticalOverflow);
    return steps.Finish();
}

LayoutWidget ReadButton(LayoutFields& fields) {
    WidgetSteps<Button> steps(fields, "button", LayoutPart::Element);
    steps.Set<bool>("interactable", &Button::SetInteractable);
    if (std::optional<LayoutFields> given = fields.Object("colors")) {
        // The colours are set as one group, so the ones not given must start from the ButtonColors
        // defaults: {"pressed": ...} alone changes pressed and keeps normal and disabled. A wrong
        // colour falls back in the same way.
        ButtonColors colors;
        colors.normal = given->Get<Color>("normal").value_or(colors.normal);
        colors.pressed = given->Get<Color>("pressed").value_or(colors.pressed);
        colors.disabled = given->Get<Color>("disabled").value_or(colors.disabled);
        // The nested object has its own LayoutFields, which the ReportUnknown in Finish doesn't
        // cover.
        given->ReportUnknown();
        steps.Then([colors](Button& button) { button.SetColors(colors); });
    }
    // A button is not a graphic itself, so it names an element below it that has an image,
    // rawImage or text. Any other target is dropped before the link could ask it for a Graphic.
    steps.Refer("targetGraphic", LayoutPart::Graphic,
                [](Button& button, Object& target) { button.SetTargetGraphic(target.GetComponent<Graphic>()); });
    return steps.Finish();
}

LayoutWidget ReadCanvasGroup(LayoutFields& fields) {
    WidgetSteps<CanvasGroup> steps(fields, "canvasGroup", LayoutPart::Element);
    // The limits are applied while reading, so an alpha outside them leaves no step and the group
    // keeps its default.
    steps.Set<float>("alpha", &CanvasGroup::SetAlpha, kShare)
        .Set<bool>("interactable", &CanvasGroup::SetInteractable)
        .Set<bool>("blocksRaycasts", &CanvasGroup::SetBlocksRaycasts)
        .Set<bool>("ignoreParentGroups", &CanvasGroup::SetIgnoreParentGroups);
    return steps.Finish();
}

LayoutWidget ReadScrollView(LayoutFields& fields) {
    WidgetSteps<ScrollRect> steps(fields, "scrollView", LayoutPart::Element);
    // Without the key the whole widget is left out. Only its presence is tested: a content that is
    // empty or leads nowhere is reported later and costs the reference, not the scroll view.
    if (!fields.Has("content")) fields.Fail("content", "missing: a scroll view scrolls a child");
    steps.Refer("content", LayoutPart::Element,
                [](ScrollRect& view, Object& content) { view.SetContent(&RectTransform::Of(content)); })
        .Refer("viewport", LayoutPart::Element,
               [](ScrollRect& view, Object& viewport) { view.SetViewport(RectTransform::Of(viewport)); })
        .Choose("movement", kMovements, &ScrollRect::SetMovement)
        .Set<float>("elasticity", &ScrollRect::SetElasticity)
        .Set<bool>("inertia", &ScrollRect::SetInertia)
        .Set<float>("decelerationRate", &ScrollRect::SetDecelerationRate, kShare);
    return steps.Finish();
}

LayoutWidget ReadInputField(LayoutFields& fields) {
    WidgetSteps<InputField> steps(fields, "inputField", LayoutPart::Element);
    // Text is needed here, so an image won't do, while the placeholder below may be any graphic.
    // Both are linked after the steps have run, so SetText is called before the text component is
    // set.
    steps.Refer("textComponent", LayoutPart::Text,
                [](InputField& field, Object& text) { field.SetTextComponent(text.GetComponent<Text>()); })
        .Refer("placeholder", LayoutPart::Graphic,
               [](InputField& field, Object& placeholder) { field.SetPlaceholder(placeholder.GetComponent<Graphic>()); })
        .Set<int>("characterLimit", &InputField::SetCharacterLimit)
        .Set<bool>("interactable", &InputField::SetInteractable)
        .Set<std::string>("text", &InputField::SetText);
    return steps.Finish();
}

// It has no fields of its own, but still goes through Finish, so unknown ones are reported.
LayoutWidget ReadRectMask(LayoutFields& fields) { return WidgetSteps<RectMask>(fields, "rectMask", LayoutPart::Element).Finish(); }

LayoutWidget ReadCanvas(LayoutFields& fields) {
    WidgetSteps<Canvas> steps(fields, "canvas", LayoutPart::Element);
    steps.Set<int>("sortingOrder", &Canvas::SetSortingOrder);
    if (std::optional<LayoutFields> given = fields.Object("scaler")) {
        // Handled like a button's colours: {"matchWidthOrHeight": 1} alone keeps the default mode
        // and resolution, and a refused resolution falls back to the default one.
        CanvasScaler scaler;
        scaler.mode = given->Choice("mode", kScalerModes).value_or(scaler.mode);
        scaler.referenceResolution =
            given->Get<Vec2>("referenceResolution", kScreenLengths).value_or(scaler.referenceResolution);
        scaler.matchWidthOrHeight = given->Get<float>("matchWidthOrHeight").value_or(scaler.matchWidthOrHeight);
        given->ReportUnknown();
        steps.Then([scaler](Canvas& canvas) { canvas.SetScaler(scaler); });
    }
    return steps.Finish();
}

using WidgetReader = LayoutWidget (*)(LayoutFields&);
// A new widget needs a reader, a row here and a larger count. The name must equal the kind the
// reader gives its WidgetSteps: this one is matched against the file, while the parser finds
// repeats by the other.
constexpr Choices<WidgetReader, 9> kWidgetReaders{{{"image", ReadImage},
                                                   {"rawImage", ReadRawImage},
                                                   {"text", ReadText},
                                                   {"button", ReadButton},
                                                   {"canvasGroup", ReadCanvasGroup},
                                                   {"scrollView", ReadScrollView},
                                                   {"inputField", ReadInputField},
                                                   {"rectMask", ReadRectMask},
                                                   {"canvas", ReadCanvas}}};

}  // namespace

LayoutWidget ReadWidget(LayoutFields& fields) {
    // Tested apart from the read below, so that a missing type gets its own message and a type
    // that isn't a string is reported by Get.
    if (!fields.Has("type")) fields.Fail("type", "missing: every widget names its type");
    const std::optional<std::string> type = fields.Get<std::string>("type");
    if (!type) throw LayoutPieceLeftOut{};  // reported as it was read
    for (const auto& [kind, read] : kWidgetReaders) {
        if (kind != *type) continue;
        // Has to come before the reader, which reports its problems through these same fields.
        fields.Narrow(kind);
        return read(fields);
    }
    // Nothing is returned after this, so the function relies on Fail to throw.
    fields.Fail(fmt::format("unknown widget '{}'", *type));
}

}  // namespace rt
