#ifndef AXISDRAG_INTERACTION_PROJECTION_H
#define AXISDRAG_INTERACTION_PROJECTION_H

// Projects the world point (x, y, z) into window coordinates under the current
// camera and the fixed projection: x to the right, y upward from the bottom
// edge, depth in 0..1. Rebuilds both matrices on every call and leaves the
// projection matrix selected. Returns false, with the outputs untouched, when
// the window has no area or the point cannot be projected.
bool projectToWindow(double x, double y, double z, double& winX, double& winY, double& winZ);

#endif
