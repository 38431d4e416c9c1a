#pragma once
// Ruby awards as the player sees them: the rubies go into the balance at
// once (saved and written to disk), then fly as icons from the button that
// paid them to the ruby counter on screen, which climbs as they land and ends
// on the stored balance. Any screen that pays rubies calls FlyRubies:
//
//   if (MissionsManager::Instance()->MissionClaimed(number)) ...
//   FlyRubies(reward, claimButton.GetObject());
//
// A claim that pays the balance itself (a mission, a day of the calendar)
// calls ShowPaidRubiesFlying instead, for the show alone.
//
// The counters are the yard's balance and the race HUD's; the rubies fly to
// the one drawn on top while it shows.

namespace rt {
class Object;
class World;
}  // namespace rt

class Currency;
class GemFlowHandler;

/// How many icons an award sprays at most.
inline constexpr unsigned kMostRubyIcons = 50;

/// The flight layer over every screen (from ui/ruby_flights.json) with its
/// pool of icons; made once per scene, before the scene's pool starts.
GemFlowHandler* EnsureRubyFlights(rt::World& world);

/// Makes the balance `balance` (with the children "Icon" and "Text") a ruby
/// counter that rubies fly to; null when it lacks them.
Currency* AddRubyCounter(rt::Object& balance);

/// Adds `rubies` to the player's balance, saved at once, and flies them from
/// `from` to the counter on screen. Answers false, paying nothing, for no
/// rubies or without a profile to hold them.
bool FlyRubies(int rubies, const rt::Object& from);

/// Flies `rubies` a claim has already paid from `from` to the counter on
/// screen, which gives them back as they land; the balance is not touched.
void ShowPaidRubiesFlying(int rubies, const rt::Object& from);
