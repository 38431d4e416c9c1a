#pragma once
// The check of what the layouts under the assets' ui/ folder show in each
// language: every label whose text is a language key must find the key in
// lan.csv with an English and a Chinese text, and each of the two must fit
// its label at the reference size (1080 × 1920), set by the game's own text
// layout in the packed font. Labels that take a value ("{0}") are tried with
// a wide one. The texts the screens' code puts into a label laid out with
// another are checked in that label too. Each problem names the layout and the element, as a layout's
// load problems do: "ui/shop_panel.json: /ShopPanel/Title: ...".

#include "data/config_tables.hpp"

#include <string>
#include <vector>

/// Every problem of the texts the layouts under Assets::Root() / "ui" show.
std::vector<std::string> CheckLayoutTexts(const ConfigTables& tables);
