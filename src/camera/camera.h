#ifndef AXISDRAG_CAMERA_CAMERA_H
#define AXISDRAG_CAMERA_CAMERA_H

#include "camera_state.h"

// Orbit steps in one turn of the orbit.
constexpr int kOrbitStepsPerTurn = 720;

// Sets every field of camera to its start value: eye at (20, 20, 20),
// looking at the origin with +Y up, orbit angle 0.
void initCamera();

// Whether cam still shows the starting view: its eye at (20, 20, 20), which
// the first orbit step leaves for the orbit circle and no step comes back to.
bool isStartingView(const CameraState& cam);

// One orbit step of cam, without any GL or toolkit call: advance the
// angle, wrap it past one revolution, put the eye on the orbit circle.
void stepOrbit(CameraState& cam);

// Idle callback while the orbit runs: one step of camera, then a redraw request.
void orbitIdle();

// Keyboard callback: every key toggles the orbit. Key and mouse position are ignored.
void keyboard(unsigned char key, int x, int y);

// Selects the modelview matrix and loads the view of camera onto it.
void loadCameraView();

// Selects the projection matrix and loads the fixed projection onto it.
void loadFixedProjection();

#endif
