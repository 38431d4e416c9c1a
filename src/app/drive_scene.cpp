/*
 * Puts one level's drive together in a given world. Layers and pool rows go in first, then the
 * road creator, the cars' parent and the camera, and last the DriveMode, which is handed pointers
 * to them. It is returned so that the caller can set its callbacks before the loop runs.
 */
#include "app/drive_scene.hpp"

#include "app/race_scene_parts.hpp"
#include "platform/core/object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "race/autopilot.hpp"
#include "race/drive_camera.hpp"
#include "race/drive_mode.hpp"
#include "race/race_layers.hpp"
#include "road/road_creator.hpp"

namespace {

DriveCamera& AddCamera(rt::World& world) {
    rt::Object& object = world.CreateObject("DriveCamera");
    object.SetTag("MainCamera");
    object.SetPosition({0, 0, DriveCamera::kDepth});
    auto& camera = object.AddComponent<rt::Camera>();
    camera.SetOrthographicSize(scene_parts::kRoadCameraHalfHeight);
    camera.SetBackgroundColor(scene_parts::kGrass);
    return object.AddComponent<DriveCamera>();
}

}  // namespace

DriveMode& BuildDriveScene(rt::World& world, const DriveSettings& settings) {
    InstallRaceLayers(world);
    scene_parts::AddRacePoolRows(world);
    auto& roadCreator = world.CreateObject("RoadCreator").AddComponent<RoadCreator>();
    rt::Object& cars = world.CreateObject("Cars");
    DriveCamera& camera = AddCamera(world);

    rt::Object& driveObject = world.CreateObject("DriveMode");
    auto& drive = driveObject.AddComponent<DriveMode>();
    drive.settings = settings;
    drive.roadCreator = &roadCreator;
    drive.carsParent = &cars;
    drive.camera = &camera;
    // Added to the same object as the DriveMode. Without the setting, the pointer keeps its
    // default.
    if (settings.autopilot) drive.autopilot = &driveObject.AddComponent<Autopilot>();
    return drive;
}
