/*
 * Sets the spin rates, then drives the base animator each frame.
 */
#include "vehicles/drone_propelers.hpp"

namespace patrol {

// The rates are assigned before setUpPropellers() runs.
void DronePropelers::onCreate() {
    spinDifference = 1.0f;
    vortexSpeed = 20.0f;
    idleRotationSpeed = 1000.0f;
    movingRotationSpeed = 2000.0f;
    currentRotationSpeed = 1000.0f;
    setUpPropellers();
}

void DronePropelers::onUpdate() {
    readRotationInputs();
    applyRotationDifferentials();
}

}  // namespace patrol
