#pragma once
/// The scene builders: the first scene, the menu, the garage and the gameplay scene, assembled
/// from the prefab functions of scenes/prefabs/ in the looks of scenes/look/.
namespace patrol {}
