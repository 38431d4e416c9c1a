#pragma once
// The quick-race start screen: type a level, pick a car, start. It is the
// home screen while the game has no car yard, and the race comes back to it.
// A typed level the tables do not have (not a whole number, 0, negative,
// past the last level) keeps the level before and says why; so does a car
// the tables do not have.

#include <optional>
#include <string>

#include "foundation/base_behaviour.hpp"

namespace rt {
class InputField;
class Object;
class Text;
class World;
}  // namespace rt

class SettingPanel;

class HomePanel : public Quorvane::BaseBehaviour {
public:
    /// The choices the screen offers: the first cars of the table.
    static constexpr int kCarChoiceCount = 12;

    // Parts of the screen's own tree, set as it is built.
    /// The car choices, each named by its car id, each with its selection marker as first child.
    rt::Object* carRoot = nullptr;
    rt::InputField* inputLevel = nullptr;
    /// Why the typed level or the chosen car was refused; empty otherwise.
    rt::Text* problemText = nullptr;

    int lastSelectCar = 1;
    int levelId = 1;

    void OnClickStart();
    /// `target` is a car choice.
    void OnSelectCar(const rt::Object& target);
    void OnLevelInputEnd();

    void Start() override;

private:
    /// Takes the typed level if the tables have it; otherwise keeps the one
    /// before, puts it back in the field and shows why. Answers whether it took it.
    bool TakeTypedLevel();
    /// Why the tables cannot race the typed text, if they cannot.
    std::optional<std::string> LevelProblem(const std::string& typed, std::optional<int> level) const;
    std::optional<std::string> CarProblem() const;
    void ShowProblem(const std::string& problem);
    void RefreshMarkers();
    void ShowCarPictures() const;
    void Hide();
};

/// The home screen from ui/home_panel.json under `parent`, inactive (it
/// wakes when first shown), with its car choices, its mode button and a
/// settings button that opens `settings`; null when the layout cannot be read.
HomePanel* BuildHomePanel(rt::World& world, rt::Object* parent, SettingPanel* settings);
