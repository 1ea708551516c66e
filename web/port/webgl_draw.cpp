#include "webgl_draw.h"

#include <emscripten/html5.h>
#include <webgl/webgl1.h>

#include <cstddef>
#include <vector>

namespace webport {

namespace {

// Attribute locations, bound before the program is linked.
constexpr GLuint kPosition = 0;
constexpr GLuint kColour = 1;

// Positions through the modelview then the projection, as the fixed-function
// pipeline takes them; colours as given, interpolated along a line.
const char* const kVertexShader =
    "attribute vec4 position;\n"
    "attribute vec4 colour;\n"
    "uniform mat4 modelview;\n"
    "uniform mat4 projection;\n"
    "varying vec4 shade;\n"
    "void main() {\n"
    "  gl_Position = projection * (modelview * position);\n"
    "  shade = colour;\n"
    "}\n";
const char* const kFragmentShader =
    "precision mediump float;\n"
    "varying vec4 shade;\n"
    "void main() { gl_FragColor = shade; }\n";

// One step of the frame kept: a clear or a draw.
struct Step {
    bool clears;
    float colour[4];
    Primitive primitive;
    std::size_t first;  // index into frameVertices
    int count;
    float modelview[16];
    float projection[16];
};

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
bool lost = false;
GLuint program = 0;
GLuint buffer = 0;
GLint modelviewAt = -1;
GLint projectionAt = -1;
int viewport[4] = {0, 0, 0, 0};

std::vector<Step> frame;
std::vector<Vertex> frameVertices;

GLenum modeOf(Primitive primitive)
{
    switch (primitive) {
    case Primitive::Lines: return GL_LINES;
    case Primitive::LineLoop: return GL_LINE_LOOP;
    case Primitive::LineStrip: return GL_LINE_STRIP;
    case Primitive::Triangles: return GL_TRIANGLES;
    }
    return GL_TRIANGLES;
}

GLuint compile(GLenum type, const char* source)
{
    const GLuint shader = emscripten_glCreateShader(type);
    emscripten_glShaderSource(shader, 1, &source, nullptr);
    emscripten_glCompileShader(shader);
    return shader;
}

// The program, the buffer and the state they draw with, on a context that
// has none yet (a new one, or one given back after a loss).
void build()
{
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    program = emscripten_glCreateProgram();
    emscripten_glAttachShader(program, vertex);
    emscripten_glAttachShader(program, fragment);
    emscripten_glBindAttribLocation(program, kPosition, "position");
    emscripten_glBindAttribLocation(program, kColour, "colour");
    emscripten_glLinkProgram(program);
    emscripten_glDeleteShader(vertex);
    emscripten_glDeleteShader(fragment);
    emscripten_glUseProgram(program);
    modelviewAt = emscripten_glGetUniformLocation(program, "modelview");
    projectionAt = emscripten_glGetUniformLocation(program, "projection");

    emscripten_glGenBuffers(1, &buffer);
    emscripten_glBindBuffer(GL_ARRAY_BUFFER, buffer);
    emscripten_glEnableVertexAttribArray(kPosition);
    emscripten_glEnableVertexAttribArray(kColour);
    emscripten_glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                     reinterpret_cast<const void*>(offsetof(Vertex, x)));
    emscripten_glVertexAttribPointer(kColour, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                     reinterpret_cast<const void*>(offsetof(Vertex, r)));
    emscripten_glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void run(const Step& step)
{
    if (step.clears) {
        emscripten_glClearColor(step.colour[0], step.colour[1], step.colour[2], step.colour[3]);
        emscripten_glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    emscripten_glUniformMatrix4fv(modelviewAt, 1, GL_FALSE, step.modelview);
    emscripten_glUniformMatrix4fv(projectionAt, 1, GL_FALSE, step.projection);
    emscripten_glBufferData(
        GL_ARRAY_BUFFER,
        static_cast<GLsizeiptr>(sizeof(Vertex) * static_cast<std::size_t>(step.count)),
        frameVertices.data() + step.first, GL_STREAM_DRAW);
    emscripten_glDrawArrays(modeOf(step.primitive), 0, step.count);
}

}  // namespace

bool openContext(const char* target)
{
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    attributes.enableExtensionsByDefault = EM_FALSE;
    context = emscripten_webgl_create_context(target, &attributes);
    if (context <= 0) {
        return false;
    }
    emscripten_webgl_make_context_current(context);
    int width = 0;
    int height = 0;
    emscripten_webgl_get_drawing_buffer_size(context, &width, &height);
    viewport[2] = width;
    viewport[3] = height;
    build();
    return true;
}

void draw(Primitive primitive, const Vertex* vertices, int count, const float modelview[16],
          const float projection[16])
{
    if (count <= 0) {
        return;
    }
    Step step{};
    step.clears = false;
    step.primitive = primitive;
    step.first = frameVertices.size();
    step.count = count;
    for (int i = 0; i < 16; ++i) {
        step.modelview[i] = modelview[i];
        step.projection[i] = projection[i];
    }
    frameVertices.insert(frameVertices.end(), vertices, vertices + count);
    frame.push_back(step);
    if (!lost) {
        run(step);
    }
}

void clear(const float colour[4])
{
    frame.clear();
    frameVertices.clear();
    Step step{};
    step.clears = true;
    for (int i = 0; i < 4; ++i) {
        step.colour[i] = colour[i];
    }
    frame.push_back(step);
    if (!lost) {
        run(step);
    }
}

void setViewport(int x, int y, int width, int height)
{
    viewport[0] = x;
    viewport[1] = y;
    viewport[2] = width;
    viewport[3] = height;
    if (!lost && context > 0) {
        emscripten_glViewport(x, y, width, height);
    }
}

void contextLost()
{
    lost = true;
}

void contextRestored()
{
    lost = false;
    emscripten_webgl_make_context_current(context);
    build();
    for (const Step& step : frame) {
        run(step);
    }
}

}  // namespace webport
