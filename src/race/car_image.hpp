#pragma once
// A car's picture, by the car table's `image` column.

#include "platform/render/graphics.hpp"

/// The sprite "sprites/car/<image>.svg" of the car with that id (an unknown id
/// gives the last car's, as every table lookup does); null before the tables
/// are in.
rt::SpriteRef LoadCarImage(int carId);
