#ifndef AXISDRAG_CAMERA_STATE_H
#define AXISDRAG_CAMERA_STATE_H

// The view of the scene. Positions are world units, angles radians.
// The nine view fields go to gluLookAt in the order they are declared.
struct CameraState {
    double eyeX;         // eye position, x
    double eyeY;         // eye position, y
    double eyeZ;         // eye position, z
    double centerX;      // point looked at, x (stays 0)
    double centerY;      // point looked at, y (stays 0)
    double centerZ;      // point looked at, z (stays 0)
    double upX;          // up direction, x (stays 0)
    double upY;          // up direction, y (stays 1)
    double upZ;          // up direction, z (stays 0)
    double orbitRadius;  // orbit circle radius and eye height while orbiting, world units
    double orbitAngle;   // orbit angle, radians: 0 on the +X side, growing towards +Z
    double orbitStep;    // angle added per idle call, radians
};

// The one camera; written only by initCamera and orbitIdle.
extern CameraState camera;

// True while orbitIdle is installed as the idle callback; written only by keyboard.
extern bool orbiting;

#endif
