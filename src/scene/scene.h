#ifndef AXISDRAG_SCENE_SCENE_H
#define AXISDRAG_SCENE_SCENE_H

// The scene's layout, world units, in drawing order: the white concentric
// circles around the origin in the plane z = 0, each of kConcentricSegments
// segments, and the three colour circles in the same plane.
constexpr float kConcentricRadii[] = {0.5F, 0.75F, 1.0F, 2.0F, 5.0F};
constexpr int kConcentricSegments = 360;

struct ColorCircle {
    float centerX;
    float centerY;
    float radius;
    int segments;
};
constexpr ColorCircle kColorCircles[] = {
    {1.0F, 1.0F, 2.0F, 60},
    {-6.0F, -4.0F, 3.0F, 30},
    {4.0F, -3.0F, 1.0F, 30},
};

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
