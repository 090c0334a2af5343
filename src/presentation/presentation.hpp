#pragma once
/// Cut-scenes and sound: the components cut-scenes are built from, the music and the button
/// sounds, and the background voice lines of a level.
namespace patrol {}
