/*
 * Runs the start screen: car choices and a typed level are checked against the data tables, stored
 * in the profile and used to start a race. lastSelectCar and levelId hold the current choice;
 * Start fills them from the profile, and the handlers change them and write them back. A refusal
 * ends in ShowProblem, which also clears the message when given an empty text. BuildHomePanel
 * creates the tree and connects the controls to the handlers.
 */
#include "screens/home_panel.hpp"

#include "data/car_user_data_manager.hpp"
#include "data/data_manager.hpp"
#include "data/lan_text.hpp"
#include "data/language_keys.hpp"
#include "foundation/whole_number.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/layout/ui_layout.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "race/car_image.hpp"
#include "race/game_manager.hpp"
#include "race/level_and_car_check.hpp"
#include "race/race_analytics.hpp"
#include "race/racing_manager.hpp"
#include "screens/game_mode_controller.hpp"
#include "screens/layout_part.hpp"
#include "screens/setting_panel.hpp"
#include "services/sound_manager.hpp"

namespace {

constexpr std::string_view kLayout = "ui/home_panel.json";
constexpr std::string_view kChoiceLayout = "ui/home_car_choice.json";
constexpr int kChoicesPerRow = 6;
constexpr rt::Vec2 kChoicePitch{160, 170};

}  // namespace

void HomePanel::Start() {
    // The stored choice is read before the markers and the level field are filled from it; without
    // a profile the defaults, car 1 and level 1, stand.
    if (CarUserDataManager* profile = CarUserDataManager::Instance()) {
        lastSelectCar = profile->SelectedCarId();
        levelId = profile->SelectedLevelId();
    }
    RefreshMarkers();
    ShowCarPictures();
    if (inputLevel) inputLevel->SetText(std::to_string(levelId));
    ShowProblem({});
}

void HomePanel::ShowCarPictures() const {
    if (!carRoot) return;
    for (rt::Object* choice : carRoot->Children()) {
        // The car id comes from the choice's name, and a choice whose name gives no id keeps the
        // picture from its layout.
        const std::optional<int> carId = Quorvane::ReadWholeNumberFromOne(choice->Name());
        rt::Object* picture = choice->Find("Car");
        rt::Image* image = picture ? picture->GetComponent<rt::Image>() : nullptr;
        if (!carId || !image) continue;
        if (rt::SpriteRef sprite = LoadCarImage(*carId)) image->SetSprite(std::move(sprite));
    }
}

void HomePanel::RefreshMarkers() {
    if (!carRoot) return;
    for (std::size_t i = 0; i < carRoot->ChildCount(); ++i) {
        rt::Object* marker = carRoot->Child(i)->Child(0);
        // Goes by position, not by name: child 0 stands for car 1. The choices must therefore stay
        // in id order, with nothing else before them under carRoot.
        if (marker) marker->SetActive(lastSelectCar == static_cast<int>(i) + 1);
    }
}

void HomePanel::OnSelectCar(const rt::Object& target) {
    const std::optional<int> carId = Quorvane::ReadWholeNumberFromOne(target.Name());
    if (!carId) return;
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    lastSelectCar = *carId;
    RefreshMarkers();
    if (CarUserDataManager* profile = CarUserDataManager::Instance()) profile->SetSelectedCarId(lastSelectCar);
    ShowProblem({});
}

void HomePanel::OnLevelInputEnd() { TakeTypedLevel(); }

bool HomePanel::TakeTypedLevel() {
    // Without an input field the current level is checked instead, so the start button still
    // works.
    const std::string typed = inputLevel ? inputLevel->GetText() : std::to_string(levelId);
    const std::optional<int> level = Quorvane::ReadWholeNumberFromOne(typed);
    const std::optional<std::string> problem = LevelProblem(typed, level);
    if (problem) {
        // levelId hasn't changed yet, so this restores the last accepted level: with 3 accepted
        // and "abc" typed, the field goes back to 3.
        if (inputLevel) inputLevel->SetText(std::to_string(levelId));
        ShowProblem(*problem);
    } else {
        levelId = *level;
        ShowProblem({});
    }
    // Runs after a refusal too, and then stores the level that was kept.
    if (CarUserDataManager* profile = CarUserDataManager::Instance()) profile->SetSelectedLevelId(levelId);
    return !problem;
}

std::optional<std::string> HomePanel::LevelProblem(const std::string& typed, std::optional<int> level) const {
    if (!level) return LanText(lan::kLevelNotNumber);
    const DataManager* data = DataManager::Instance();
    // Only the level is asked about here, with no car given. Tables that fail to load are reported
    // as a missing level.
    if (!data || !data->init() || MissingLevelOrCar(*data, *level, std::nullopt)) {
        return LanText(lan::kLevelMissing, typed);
    }
    return std::nullopt;
}

std::optional<std::string> HomePanel::CarProblem() const {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->init() || MissingLevelOrCar(*data, levelId, lastSelectCar)) {
        return LanText(lan::kCarMissing, std::to_string(lastSelectCar));
    }
    return std::nullopt;
}

void HomePanel::ShowProblem(const std::string& problem) {
    if (!problemText) return;
    problemText->SetText(problem);
    problemText->GetObject().SetActive(!problem.empty());
}

void HomePanel::OnClickStart() {
    SoundManager::PlaySound(AudioTypes::MenuButtonDown);
    // The field is read again at the press, so the race starts with the level shown there or not
    // at all. The car is checked afterwards, against the level just accepted.
    if (!TakeTypedLevel()) return;
    if (const std::optional<std::string> problem = CarProblem()) {
        ShowProblem(*problem);
        return;
    }
    RacingManager* race = RacingManager::Instance();
    GameManager* game = GameManager::Instance();
    CarUserDataManager* profile = CarUserDataManager::Instance();
    // Tested before Hide, so the screen stays up when the race can't be started.
    if (!race || !game || !profile) return;
    Hide();
    race->RefreshRace();
    game->StartGame();
    race_analytics::SendRaceStarted(*profile);
}

// Invisible and letting every touch through to the race; the way back home makes it opaque and touchable again.
void HomePanel::Hide() {
    // The object stays active and is hidden through its canvas group alone.
    rt::CanvasGroup* group = GetObject().GetComponent<rt::CanvasGroup>();
    if (!group) return;
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
}

namespace {

void AddCarChoices(rt::World& world, HomePanel& panel) {
    const rt::Template layout = rt::LoadLayout(kChoiceLayout);
    if (!layout || !panel.carRoot) return;
    for (int i = 0; i < HomePanel::kCarChoiceCount; ++i) {
        rt::Object& choice = world.Instantiate(layout, panel.carRoot);
        // The name is the car id that OnSelectCar and ShowCarPictures read back, so it must stay a
        // plain number from 1.
        choice.SetName(std::to_string(i + 1));
        const int column = i % kChoicesPerRow;
        const int row = i / kChoicesPerRow;
        // Centres the six columns: column 0 lies at (0 - 2.5) * 160 = -400 and column 5 at 400.
        // The two rows lie at y 85 and -85.
        const float x = (static_cast<float>(column) - (kChoicesPerRow - 1) / 2.0f) * kChoicePitch.x;
        rt::RectTransform::Of(choice).SetAnchoredPosition({x, kChoicePitch.y / 2 - static_cast<float>(row) * kChoicePitch.y});
        if (auto* button = choice.GetComponent<rt::Button>()) {
            button->onClick.Add(panel, [&panel, &choice] { panel.OnSelectCar(choice); });
        }
    }
}

template <class Click>
void OnClick(rt::Object& home, std::string_view path, const rt::Behaviour& owner, Click click) {
    if (auto* button = layout_part::Find<rt::Button>(home, path, kLayout)) button->onClick.Add(owner, std::move(click));
}

}  // namespace

HomePanel* BuildHomePanel(rt::World& world, rt::Object* parent, SettingPanel* settings) {
    const rt::Template layout = rt::LoadLayout(kLayout);
    if (!layout) return nullptr;
    rt::Object& home = world.Instantiate(layout, parent);
    // Switched off before the panel is added, so that Start runs only once the screen is shown,
    // with the parts and choices below already in place.
    home.SetActive(false);
    auto& panel = home.AddComponent<HomePanel>();
    panel.carRoot = layout_part::Object(home, "Cars", kLayout);
    panel.inputLevel = layout_part::Find<rt::InputField>(home, "LevelInput", kLayout);
    panel.problemText = layout_part::Find<rt::Text>(home, "Problem", kLayout);
    // Needs carRoot, set above; without it no choices are made.
    AddCarChoices(world, panel);
    if (rt::Object* modeButton = layout_part::Object(home, "ModeButton", kLayout)) BuildModeButton(*modeButton, kLayout);
    if (panel.inputLevel) panel.inputLevel->onEndEdit.Add(panel, [&panel](const std::string&) { panel.OnLevelInputEnd(); });
    OnClick(home, "Start", panel, [&panel] { panel.OnClickStart(); });
    // Held as a reference and tested at the click, since there may be no settings panel by then.
    OnClick(home, "Settings", panel, [settings = rt::Ref<SettingPanel>(settings)] {
        SoundManager::PlaySound(AudioTypes::MenuButtonDown);
        if (settings) settings->Show();
    });
    return &panel;
}
