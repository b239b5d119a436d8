/*
 * Ties the window's components and event handlers to their names and turns mouse, timer and button
 * events into changes of the scene. One table of names serves all three lookup methods. The
 * handlers use the component pointers unchecked, and those start null, so InitializeComponent must
 * run before any event arrives. Mouse-down and mouse-move share a drag anchor, while the wheel
 * acts on the camera's distance alone.
 */
#include "Main.h"

#include <cmath>

#include "Registration.h"
#include "embedded/embedded_mirbo_app.h"
#include "scene/ScaleStep.h"
#include "ui/FormBindings.h"

TfMain* fMain = nullptr;

namespace {

constexpr long double kZoomBase = 1.1L;
constexpr long double kWheelNotch = 120.0L;
constexpr float kRollStep = 0.02f;
constexpr float kScaleStep = 1.5f;
constexpr float kAddedTeapotZ = 1.0f;

const ui::FormBindings<TfMain>& Bindings() {
    // Built once, on the first call, and shared by every window: the entries are pointers to
    // members, so each lookup passes the window it is for.
    static const ui::FormBindings<TfMain> bindings =
        ui::FormBindings<TfMain>()
            .Field("GLScene1", &TfMain::GLScene1)
            .Field("GLSceneViewer1", &TfMain::GLSceneViewer1)
            .Field("GLCamera1", &TfMain::GLCamera1)
            .Field("GLDummyCube1", &TfMain::GLDummyCube1)
            .Field("GLLightSource1", &TfMain::GLLightSource1)
            .Field("GLSpaceText1", &TfMain::GLSpaceText1)
            .Field("Panel1", &TfMain::Panel1)
            .Field("GLTeapot1", &TfMain::GLTeapot1)
            .Field("Button1", &TfMain::Button1)
            .Field("GLCadencer1", &TfMain::GLCadencer1)
            .Field("CheckBox1", &TfMain::CheckBox1)
            .Field("Button2", &TfMain::Button2)
            .Field("Button3", &TfMain::Button3)
            .Field("GLSpaceText2", &TfMain::GLSpaceText2)
            .Handler("FormMouseWheel", &TfMain::FormMouseWheel)
            .Handler("GLSceneViewer1MouseDown", &TfMain::GLSceneViewer1MouseDown)
            .Handler("GLSceneViewer1MouseMove", &TfMain::GLSceneViewer1MouseMove)
            .Handler("Button1Click", &TfMain::Button1Click)
            .Handler("Button2Click", &TfMain::Button2Click)
            .Handler("Button3Click", &TfMain::Button3Click)
            .Handler("GLCadencer1Progress", &TfMain::GLCadencer1Progress);
    return bindings;
}

// Changes each of the three scale factors in turn, X, Y, Z, through the coordinate accessors.
template <class Step>
void StepScale(scene::TGLBaseSceneObject& object, Step step) {
    scene::TGLCustomCoordinates& scale = object.Scale();
    for (int index = 0; index < 3; ++index) {
        // Each factor is read, stepped and written back separately, so unequal factors are not
        // levelled.
        scale.SetCoordinate(index, step(scale.GetCoordinate(index), kScaleStep));
    }
}

}  // namespace

void TfMain::InitializeComponent() {
    LoadFromDescription(embedded::Main_form, "Main.form", ComponentKinds());
}

bool TfMain::BindField(std::string_view name, core::TComponent& component) {
    return Bindings().BindField(*this, name, component);
}

std::vector<std::string> TfMain::UnboundFields() const {
    return Bindings().UnboundFields(*this);
}

std::any TfMain::Handler(std::string_view name) {
    return Bindings().Handler(*this, name);
}

void TfMain::FormMouseWheel(TObject*, ui::TShiftState, std::int32_t WheelDelta, ui::TPoint, bool&) {
    // The division is in floating point, so part of a notch still counts: 120 gives 1.1, 60 about
    // 1.049, and -240 about 0.826, which brings the camera nearer.
    const long double ratio = std::pow(kZoomBase, WheelDelta / kWheelNotch);
    GLCamera1->AdjustDistanceToTarget(static_cast<float>(ratio));
}

void TfMain::GLSceneViewer1MouseDown(TObject*, ui::TMouseButton, ui::TShiftState, std::int32_t X,
                                     std::int32_t Y) {
    FDX = X;
    FDY = Y;
}

void TfMain::GLSceneViewer1MouseMove(TObject*, ui::TShiftState Shift, std::int32_t X,
                                     std::int32_t Y) {
    if (!Shift.Contains(ui::ssLeft)) {
        return;
    }
    // 32-bit differences that wrap rather than overflow.
    const auto DX = static_cast<std::int32_t>(static_cast<std::int64_t>(FDX) - X);
    const auto DY = static_cast<std::int32_t>(static_cast<std::int64_t>(FDY) - Y);
    // The anchor follows the pointer, so each event turns the camera only by the movement since
    // the last one. Going from Y 200 to 140 gives DY = 60, and the next event measures from 140.
    FDX = X;
    FDY = Y;
    GLCamera1->MoveAroundTarget(static_cast<float>(DY), static_cast<float>(DX));
}

void TfMain::GLCadencer1Progress(TObject*, double, double) {
    if (CheckBox1->Checked()) {
        // The step is per call, whatever time has passed: 50 calls add one degree.
        GLTeapot1->Roll(kRollStep);
    }
}

void TfMain::Button1Click(TObject*) {
    auto created = std::make_unique<scene::TGLTeapot>();  // no owning component
    // Taken before the move below, which leaves the unique_ptr empty.
    scene::TGLTeapot* GLTeapot = created.get();
    GLDummyCube1->AddChild(std::move(created));
    GLTeapot->Position().SetCoordinate(2, kAddedTeapotZ);
    // Keeps further clicks from adding more teapots. The roll and scale handlers act on GLTeapot1,
    // not on the added one.
    Button1->SetEnabled(false);
}

void TfMain::Button2Click(TObject*) {
    StepScale(*GLTeapot1, scene::MultipliedScale);
}

void TfMain::Button3Click(TObject*) {
    StepScale(*GLTeapot1, scene::DividedScale);
}
