// What a user could write instead: the scene's wire cube, dotted axes and lit teapot, the teapot
// rolling 0.02 degrees a frame, drawn the fixed-function way through freeglut in a compatibility
// context and seen through the program's camera as it starts. No culling, no multisampling, and
// swaps that do not wait for the display. Prints the same result line as the floors.

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <GL/glx.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "BenchOptions.h"
#include "GlxExtensions.h"

namespace {

// The camera at its start: at (0, 0.8, 2), looking at the cube's centre with Y up, a focal
// length of 50 mm on a 96 dpi screen and a depth of view of 100 units.
constexpr GLdouble kEye[3] = {0.0, 0.8, 2.0};
constexpr double kFocalLength = 50.0;
constexpr double kDepthOfView = 100.0;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kPixelsPerInch = 96.0;

constexpr GLfloat kLightPosition[4] = {0.0f, 5.0f, 2.0f, 1.0f};
constexpr GLdouble kCubeSize = 1.0;
constexpr GLdouble kTeapotSize = 0.5;
constexpr GLfloat kRollPerFrame = 0.02f;
constexpr GLushort kAxisStipple = 0xCCCC;

double NearPlane(int width, int height) {
    return 2.0 * kFocalLength * kPixelsPerInch / (kMillimetresPerInch * std::max(width, height));
}

// Along each axis, tan(half the view angle) = pixels * 25.4 / (4 * focal length * 96); the near
// plane lies at 2 * focal length * 96 / (25.4 * the larger side), the far one 100 units beyond.
void SetProjection(int width, int height) {
    const double tanPerPixel = kMillimetresPerInch / (4.0 * kFocalLength * kPixelsPerInch);
    const double nearPlane = NearPlane(width, height);
    const double halfWidth = nearPlane * width * tanPerPixel;
    const double halfHeight = nearPlane * height * tanPerPixel;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, nearPlane + kDepthOfView);
    glMatrixMode(GL_MODELVIEW);
}

// Red, green and blue lines along X, Y and Z, the negative halves at half brightness, reaching
// past the far plane on both sides.
void DrawAxes(GLfloat reach) {
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, kAxisStipple);
    glBegin(GL_LINES);
    for (int axis = 0; axis < 3; ++axis) {
        for (const GLfloat side : {1.0f, -1.0f}) {
            GLfloat colour[3] = {0.0f, 0.0f, 0.0f};
            GLfloat tip[3] = {0.0f, 0.0f, 0.0f};
            colour[axis] = side > 0.0f ? 1.0f : 0.5f;
            tip[axis] = side * reach;
            glColor3fv(colour);
            glVertex3f(0.0f, 0.0f, 0.0f);
            glVertex3fv(tip);
        }
    }
    glEnd();
    glDisable(GL_LINE_STIPPLE);
}

// What the callbacks share: freeglut calls plain functions.
struct Reference {
    bench::BenchOptions options;
    bench::FrameMeter meter{bench::MeterSettings{}};
    int width = 0;
    int height = 0;
    GLfloat roll = 0.0f;
    std::string renderer;
    bool sizeMatches = true;
};
Reference* reference = nullptr;

void Reshape(int width, int height) {
    reference->width = width;
    reference->height = height;
    glViewport(0, 0, width, height);
    SetProjection(width, height);
}

void DrawScene() {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(kEye[0], kEye[1], kEye[2], 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);

    glDisable(GL_LIGHTING);
    glColor3f(1.0f, 1.0f, 1.0f);
    glutWireCube(kCubeSize);
    const double eyeDistance = std::sqrt(kEye[0] * kEye[0] + kEye[1] * kEye[1] + kEye[2] * kEye[2]);
    const double farPlane = NearPlane(reference->width, reference->height) + kDepthOfView;
    DrawAxes(static_cast<GLfloat>(farPlane + eyeDistance));

    glEnable(GL_LIGHTING);
    glPushMatrix();
    glRotatef(reference->roll, 0.0f, 0.0f, 1.0f);
    glutSolidTeapot(kTeapotSize);
    glPopMatrix();
}

void Display() {
    DrawScene();
    glutSwapBuffers();
    reference->roll += kRollPerFrame;
    if (reference->renderer.empty()) {
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        reference->renderer = renderer != nullptr ? renderer : "?";
        reference->sizeMatches = reference->width == reference->options.width &&
                                 reference->height == reference->options.height;
    }
    reference->meter.FramePresented();
    if (reference->meter.Done()) {
        glutLeaveMainLoop();
    } else {
        glutPostRedisplay();
    }
}

void CreateWindow(const bench::BenchOptions& options) {
    glutInitContextProfile(GLUT_COMPATIBILITY_PROFILE);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
    glutInitWindowSize(options.width, options.height);
    glutCreateWindow("reference_glut");
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    bench::DisableSwapWait(glXGetCurrentDisplay(), glXGetCurrentDrawable());
    glDisable(GL_CULL_FACE);
    glDisable(GL_MULTISAMPLE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHT0);
    glutReshapeFunc(Reshape);
    glutDisplayFunc(Display);
}

int Samples() {
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    Reference state;
    try {
        state.options = bench::ParseBenchOptions(argc, argv);
        if (state.options.samples > 1) {
            throw std::invalid_argument("the reference draws without multisampling");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "reference_glut: %s\n", e.what());
        return 1;
    }
    state.meter = bench::FrameMeter(state.options.meter);
    reference = &state;
    CreateWindow(state.options);
    glutMainLoop();
    if (!state.meter.Done()) {
        std::fprintf(stderr, "reference_glut: the window closed before the measurement ended\n");
        return 1;
    }
    if (!state.sizeMatches) {
        std::fprintf(stderr, "reference_glut: the window is %dx%d, not %dx%d\n", state.width,
                     state.height, state.options.width, state.options.height);
        return 1;
    }
    std::printf("%s\n", bench::ResultLine(state.options, state.meter.Measurement(), Samples(),
                                          state.renderer)
                            .c_str());
    return 0;
}
