#pragma once

#include <cstdint>

#include "scene/Cadencer.h"
#include "scene/Camera.h"
#include "scene/DummyCube.h"
#include "scene/LightSource.h"
#include "scene/Scene.h"
#include "scene/SpaceText.h"
#include "scene/Teapot.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Form.h"
#include "ui/Panel.h"
#include "viewer/SceneViewer.h"

using ui::TObject;

// The main window: a 3D view of a wire cube, a teapot and two lines of solid text, with the
// buttons that change the scene. Everything in it comes from its form description; the handlers
// below make the scene interactive.
class TfMain : public ui::TForm {
  public:
    scene::TGLScene* GLScene1 = nullptr;
    viewer::TGLSceneViewer* GLSceneViewer1 = nullptr;
    scene::TGLCamera* GLCamera1 = nullptr;
    scene::TGLDummyCube* GLDummyCube1 = nullptr;
    scene::TGLLightSource* GLLightSource1 = nullptr;
    scene::TGLSpaceText* GLSpaceText1 = nullptr;
    ui::TPanel* Panel1 = nullptr;
    scene::TGLTeapot* GLTeapot1 = nullptr;
    ui::TButton* Button1 = nullptr;
    scene::TGLCadencer* GLCadencer1 = nullptr;
    ui::TCheckBox* CheckBox1 = nullptr;
    ui::TButton* Button2 = nullptr;
    ui::TButton* Button3 = nullptr;
    scene::TGLSpaceText* GLSpaceText2 = nullptr;

    void FormMouseWheel(TObject* Sender, ui::TShiftState Shift, std::int32_t WheelDelta,
                        ui::TPoint MousePos, bool& Handled);
    void GLSceneViewer1MouseDown(TObject* Sender, ui::TMouseButton Button, ui::TShiftState Shift,
                                 std::int32_t X, std::int32_t Y);
    void GLSceneViewer1MouseMove(TObject* Sender, ui::TShiftState Shift, std::int32_t X,
                                 std::int32_t Y);
    void GLCadencer1Progress(TObject* Sender, double deltaTime, double newTime);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);

    void InitializeComponent() override;
    std::string_view ClassName() const override { return "TfMain"; }
    bool BindField(std::string_view name, core::TComponent& component) override;
    std::vector<std::string> UnboundFields() const override;
    std::any Handler(std::string_view name) override;

    // The drag anchor, in viewer client pixels.
    std::int32_t DragAnchorX() const { return FDX; }
    std::int32_t DragAnchorY() const { return FDY; }

  private:
    std::int32_t FDX = 0;
    std::int32_t FDY = 0;
};

extern TfMain* fMain;
