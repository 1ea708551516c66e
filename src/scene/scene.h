#ifndef AXISDRAG_SCENE_SCENE_H
#define AXISDRAG_SCENE_SCENE_H

// One colour component from rand: one of 0.000, 0.001, ..., 0.999.
float randomUnit();

// Circle outline in the plane z = centerZ, in the current colour and line width.
void drawCircle(float centerX, float centerY, float centerZ, float radius, int segments);

// 5-pixel circle in the plane z = 0 whose vertices take random colours.
// Leaves the colour white and the line width 1.0.
void drawColorCircle(float centerX, float centerY, float radius, int segments);

// Red, green and blue positive half-axes with their letter labels.
// Leaves the colour blue.
void drawAxes();

// Display callback: the whole frame from camera and the cube state.
void display();

#endif
