#pragma once
/// Menus and meta-game: scene flow, main menu, mode and level selection, garage, daily reward,
/// rating prompt, profile and the small display components.
namespace patrol {}
