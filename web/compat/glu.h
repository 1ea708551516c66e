#ifndef AXISDRAG_WEB_GLU_H
#define AXISDRAG_WEB_GLU_H

// GLU's viewing arithmetic as the native libraries do it, on whichever GL
// carries the matrix stack. The emulation's own gluLookAt does nothing and its
// gluProject works in single precision; the page's report must carry the
// native program's numbers, so these follow the native operations one by one:
// gluLookAt builds its matrix in single precision, gluPerspective in double
// rounded to single when it is multiplied in, the matrix stack multiplies and
// translates in single precision, and gluProject works in double.
//
// Native code can call them too, which is how a test compares them with the
// real GLU bit for bit.

namespace webcompat {

// current = current x m, both column-major, as the native stack does it.
void multiplyCurrentMatrix(const float m[16]);

// current = current x translation(x, y, z).
void translateCurrentMatrix(float x, float y, float z);

void lookAt(double eyeX, double eyeY, double eyeZ, double centerX, double centerY, double centerZ,
            double upX, double upY, double upZ);

void perspective(double fovy, double aspect, double zNear, double zFar);

// 1 when projected, 0 when the point maps to infinity.
int project(double objX, double objY, double objZ, const double model[16], const double proj[16],
            const int viewport[4], double* winX, double* winY, double* winZ);

}  // namespace webcompat

#endif
