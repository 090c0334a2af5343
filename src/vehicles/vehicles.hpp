#pragma once
/// Player modes, vehicles and cameras: getting into and out of vehicles and city cars, the
/// gameplay camera, helicopter flight, the drone, and small vehicle and rider behaviours.
namespace patrol {}
