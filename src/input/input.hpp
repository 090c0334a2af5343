#pragma once
/// Touch input: the two-thumb virtual pads, and the drag, swipe and orbit controls.
namespace patrol {}
