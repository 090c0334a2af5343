#pragma once

namespace patrol {

/// How the dog moves.
enum class DeerState { normal = 0, onAir = 1, vualting = 2, flying = 3 };

/// The dog's small state record; only `onGround` drives anything.
struct DeerStates {
    bool onGround = false;
    bool isShooting = false;
    bool isAiming = false;
    bool isCrouching = false;
    bool isRunning = false;
    bool onOverride = false;
    bool isFlying = false;
};

}  // namespace patrol
