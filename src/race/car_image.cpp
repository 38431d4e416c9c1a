/*
 * Finds a car's record by id and loads the picture it names; with no DataManager to ask, it logs
 * an error and returns null.
 */
#include "race/car_image.hpp"

#include "data/data_manager.hpp"
#include "platform/system/log.hpp"

rt::SpriteRef LoadCarImage(int carId) {
    const DataManager* data = DataManager::Instance();
    if (!data) {
        rt::Log::Error("LoadCarImage: no DataManager in the scene");
        return nullptr;
    }
    return rt::LoadSprite("sprites/car/" + data->GetCarByID(carId).image + ".svg");
}
