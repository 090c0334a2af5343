#pragma once
/// Missions: the gameplay scene's level controller and everything placed in level content —
/// start and spawn, objectives, timer and results, mission scripts, checkpoints and chase
/// triggers.
namespace patrol {}
