#ifndef AXISDRAG_CUBE_STATE_H
#define AXISDRAG_CUBE_STATE_H

// The wire cube. Its centre is written only by moveCube.
extern double cubeX;  // centre x, world units
extern double cubeY;  // centre y, world units
extern double cubeZ;  // centre z, world units

// Edge length of the cube, world units.
constexpr double cubeSize = 15.0;

#endif
