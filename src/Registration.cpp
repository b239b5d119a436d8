#include "Registration.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "render/SceneViewer.h"
#include "scene/Cadencer.h"
#include "scene/Camera.h"
#include "scene/DummyCube.h"
#include "scene/LightSource.h"
#include "scene/Scene.h"
#include "scene/SpaceText.h"
#include "scene/Teapot.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComponentRegistry.h"
#include "ui/Form.h"
#include "ui/FormLoader.h"
#include "ui/IdleLoop.h"
#include "ui/Panel.h"

namespace {

using core::TComponent;
using ui::ComponentRegistry;
using ui::FormValue;
using ui::LoadContext;
using Names = std::map<std::string, int, std::less<>>;

const std::map<std::string, ui::TColor, std::less<>> kColors{
    {"clBlack", ui::clBlack}, {"clBtnFace", ui::clBtnFace}, {"clWindowText", ui::clWindowText}};
const std::map<std::string, ui::TAlign, std::less<>> kAligns{{"alNone", ui::TAlign::alNone},
                                                             {"alBottom", ui::TAlign::alBottom},
                                                             {"alClient", ui::TAlign::alClient}};
const Names kCharsets{{"DEFAULT_CHARSET", 1}};
const std::map<std::string, ui::TFontStyle, std::less<>> kFontStyles{
    {"fsBold", ui::fsBold},
    {"fsItalic", ui::fsItalic},
    {"fsUnderline", ui::fsUnderline},
    {"fsStrikeOut", ui::fsStrikeOut}};

// A setter for a property of components of type T.
template <class T>
ComponentRegistry::Setter Set(std::function<void(T&, const FormValue&, LoadContext&)> apply) {
    return [apply](TComponent& component, const FormValue& value, LoadContext& context) {
        apply(static_cast<T&>(component), value, context);
    };
}

glm::vec4 Vector4(const FormValue& value, LoadContext& context) {
    const std::vector<double> n = context.Tuple(value, 4);
    return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
            static_cast<float>(n[3])};
}

// Red, green and blue, each from 0 to 1.
glm::vec3 Color3(const FormValue& value, LoadContext& context) {
    const std::vector<double> n = context.Tuple(value, 3);
    for (const double component : n) {
        if (!(component >= 0.0 && component <= 1.0)) {
            context.Fail(value, "colour components lie between 0 and 1");
        }
    }
    return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])};
}

float Float(const FormValue& value, LoadContext& context) {
    return static_cast<float>(context.Number(value));
}

std::uint8_t FontStyle(const FormValue& value, LoadContext& context) {
    std::uint8_t bits = 0;
    for (ui::TFontStyle style : context.Set(value, kFontStyles)) {
        bits |= static_cast<std::uint8_t>(1u << style);
    }
    return bits;
}

// --- controls -------------------------------------------------------------------------------

// A factory for a control of type T placed in the control that encloses it in the description.
template <class T>
ComponentRegistry::Factory ControlFactory() {
    return [](TComponent& parent, ui::TForm& form, LoadContext&) -> TComponent& {
        auto* container = dynamic_cast<ui::TControl*>(&parent);
        if (container == nullptr) {
            throw std::invalid_argument("a control must stand inside the form or another control");
        }
        T& control = form.InsertComponent(std::make_unique<T>());
        control.SetParent(container);
        return control;
    };
}

void AddFontProperties(ComponentRegistry::Kind& kind) {
    const auto font =
        [](const std::function<void(ui::TFont&, const FormValue&, LoadContext&)>& change) {
            return Set<ui::TControl>(
                [change](ui::TControl& c, const FormValue& v, LoadContext& ctx) {
                    ui::TFont font = c.Font();
                    change(font, v, ctx);
                    c.SetFont(font);
                });
        };
    kind.Property("Font.Name", font([](ui::TFont& f, const FormValue& v, LoadContext& ctx) {
                      f.Name = ctx.String(v);
                  }));
    kind.Property("Font.Height", font([](ui::TFont& f, const FormValue& v, LoadContext& ctx) {
                      f.Height = ctx.Integer(v);
                  }));
    kind.Property("Font.Color", font([](ui::TFont& f, const FormValue& v, LoadContext& ctx) {
                      f.Color = ctx.Enum(v, kColors);
                  }));
    kind.Property("Font.Charset", font([](ui::TFont& f, const FormValue& v, LoadContext& ctx) {
                      f.Charset = ctx.Enum(v, kCharsets);
                  }));
    kind.Property("Font.Style", font([](ui::TFont& f, const FormValue& v, LoadContext& ctx) {
                      f.Style = FontStyle(v, ctx);
                  }));
}

void AddControlProperties(ComponentRegistry::Kind& kind) {
    using ui::TControl;
    kind.Property("Left", Set<TControl>([](TControl& c, const FormValue& v, LoadContext& ctx) {
                      c.SetLeft(ctx.Integer(v));
                  }))
        .Property("Top", Set<TControl>([](TControl& c, const FormValue& v, LoadContext& ctx) {
                      c.SetTop(ctx.Integer(v));
                  }))
        .Property("Width", Set<TControl>([](TControl& c, const FormValue& v, LoadContext& ctx) {
                      c.SetWidth(ctx.Integer(v));
                  }))
        .Property("Height", Set<TControl>([](TControl& c, const FormValue& v, LoadContext& ctx) {
                      c.SetHeight(ctx.Integer(v));
                  }))
        .Property("Align", Set<TControl>([](TControl& c, const FormValue& v, LoadContext& ctx) {
                      c.SetAlign(ctx.Enum(v, kAligns));
                  }))
        .Property("TabOrder", Set<TControl>([](TControl& c, const FormValue& v, LoadContext& ctx) {
                      c.SetTabOrder(ctx.Integer(v));
                  }))
        .Property("Enabled", Set<TControl>([](TControl& c, const FormValue& v, LoadContext& ctx) {
                      c.SetEnabled(ctx.Boolean(v));
                  }));
}

void RegisterForm(ComponentRegistry& kinds) {
    using ui::TForm;
    auto& form = kinds.RegisterForm("TfMain");
    form.Property("Caption", Set<TForm>([](TForm& f, const FormValue& v, LoadContext& ctx) {
                      f.SetCaption(ctx.String(v));
                  }))
        .Property("ClientWidth", Set<TForm>([](TForm& f, const FormValue& v, LoadContext& ctx) {
                      f.SetClientWidth(ctx.Integer(v));
                  }))
        .Property("ClientHeight", Set<TForm>([](TForm& f, const FormValue& v, LoadContext& ctx) {
                      f.SetClientHeight(ctx.Integer(v));
                  }))
        .Property("Color", Set<TForm>([](TForm& f, const FormValue& v, LoadContext& ctx) {
                      f.SetColor(ctx.Enum(v, kColors));
                  }))
        .Property("PixelsPerInch", Set<TForm>([](TForm& f, const FormValue& v, LoadContext& ctx) {
                      f.SetPixelsPerInch(ctx.Integer(v));
                  }))
        // The window system chooses where the window opens; the designed place is not forced.
        .Property("Left",
                  Set<TForm>([](TForm&, const FormValue& v, LoadContext& ctx) { ctx.Integer(v); }))
        .Property("Top",
                  Set<TForm>([](TForm&, const FormValue& v, LoadContext& ctx) { ctx.Integer(v); }))
        .Property("OnMouseWheel", Set<TForm>([](TForm& f, const FormValue& v, LoadContext& ctx) {
                      f.OnMouseWheel = ctx.Handler<ui::TMouseWheelEvent>(v);
                  }));
    AddFontProperties(form);
}

void RegisterControls(ComponentRegistry& kinds) {
    AddControlProperties(kinds.Register("TPanel", ControlFactory<ui::TPanel>()));

    using ui::TButton;
    auto& button = kinds.Register("TButton", ControlFactory<TButton>());
    AddControlProperties(button);
    button
        .Property("Caption", Set<TButton>([](TButton& b, const FormValue& v, LoadContext& ctx) {
                      b.SetCaption(ctx.String(v));
                  }))
        .Property("OnClick", Set<TButton>([](TButton& b, const FormValue& v, LoadContext& ctx) {
                      b.OnClick = ctx.Handler<ui::TNotifyEvent>(v);
                  }));

    using ui::TCheckBox;
    auto& checkBox = kinds.Register("TCheckBox", ControlFactory<TCheckBox>());
    AddControlProperties(checkBox);
    checkBox
        .Property("Caption", Set<TCheckBox>([](TCheckBox& b, const FormValue& v, LoadContext& ctx) {
                      b.SetCaption(ctx.String(v));
                  }))
        .Property("Checked", Set<TCheckBox>([](TCheckBox& b, const FormValue& v, LoadContext& ctx) {
                      b.SetChecked(ctx.Boolean(v));
                  }));

    using render::TGLSceneViewer;
    auto& viewer = kinds.Register("TGLSceneViewer", ControlFactory<TGLSceneViewer>());
    AddControlProperties(viewer);
    viewer
        .Property("Camera",
                  Set<TGLSceneViewer>([](TGLSceneViewer& s, const FormValue& v, LoadContext& ctx) {
                      ctx.Reference<scene::TGLCamera>(
                          v, [&s](scene::TGLCamera& c) { s.SetCamera(&c); });
                  }))
        .Property("Buffer.BackgroundColor",
                  Set<TGLSceneViewer>([](TGLSceneViewer& s, const FormValue& v, LoadContext& ctx) {
                      s.SetBackgroundColor(ctx.Enum(v, kColors));
                  }))
        .Property("FieldOfView",
                  Set<TGLSceneViewer>([](TGLSceneViewer& s, const FormValue& v, LoadContext& ctx) {
                      s.SetFieldOfView(Float(v, ctx));
                  }))
        .Property("OnMouseDown",
                  Set<TGLSceneViewer>([](TGLSceneViewer& s, const FormValue& v, LoadContext& ctx) {
                      s.OnMouseDown = ctx.Handler<ui::TMouseEvent>(v);
                  }))
        .Property("OnMouseMove",
                  Set<TGLSceneViewer>([](TGLSceneViewer& s, const FormValue& v, LoadContext& ctx) {
                      s.OnMouseMove = ctx.Handler<ui::TMouseMoveEvent>(v);
                  }));
}

// --- scene ----------------------------------------------------------------------------------

// A factory for a scene object of type T, made a child of the scene object (or the scene) that
// encloses it in the description; the scene graph owns it.
template <class T>
ComponentRegistry::Factory SceneObjectFactory() {
    return [](TComponent& parent, ui::TForm&, LoadContext&) -> TComponent& {
        scene::TGLBaseSceneObject* container = dynamic_cast<scene::TGLBaseSceneObject*>(&parent);
        if (auto* sceneGraph = dynamic_cast<scene::TGLScene*>(&parent)) {
            container = &sceneGraph->Objects();
        }
        if (container == nullptr) {
            throw std::invalid_argument("a scene object must stand inside a scene");
        }
        auto object = std::make_unique<T>();
        T& result = *object;
        container->AddChild(std::move(object));
        return result;
    };
}

void AddSceneObjectProperties(ComponentRegistry::Kind& kind) {
    using scene::TGLBaseSceneObject;
    const auto coordinates = [](scene::TGLCustomCoordinates& (TGLBaseSceneObject::*member)()) {
        return Set<TGLBaseSceneObject>(
            [member](TGLBaseSceneObject& o, const FormValue& v, LoadContext& ctx) {
                (o.*member)().SetVector(Vector4(v, ctx));
            });
    };
    using Accessor = scene::TGLCustomCoordinates& (TGLBaseSceneObject::*)();
    kind.Property("Position", coordinates(static_cast<Accessor>(&TGLBaseSceneObject::Position)))
        .Property("Direction", coordinates(static_cast<Accessor>(&TGLBaseSceneObject::Direction)))
        .Property("Up", coordinates(static_cast<Accessor>(&TGLBaseSceneObject::Up)))
        .Property("Scale", coordinates(static_cast<Accessor>(&TGLBaseSceneObject::Scale)));
}

ComponentRegistry::Kind& RegisterSceneObject(ComponentRegistry& kinds, std::string name,
                                             ComponentRegistry::Factory factory) {
    auto& kind = kinds.Register(std::move(name), std::move(factory));
    AddSceneObjectProperties(kind);
    return kind;
}

void AddTextFontProperties(ComponentRegistry::Kind& kind) {
    using scene::TGLSpaceText;
    using scene::TGLTextFont;
    const auto font =
        [](const std::function<void(TGLTextFont&, const FormValue&, LoadContext&)>& change) {
            return Set<TGLSpaceText>(
                [change](TGLSpaceText& t, const FormValue& v, LoadContext& ctx) {
                    TGLTextFont font = t.Font();
                    change(font, v, ctx);
                    t.SetFont(font);
                });
        };
    kind.Property("Font.Name", font([](TGLTextFont& f, const FormValue& v, LoadContext& ctx) {
                      f.Name = ctx.String(v);
                  }));
    kind.Property("Font.Height", font([](TGLTextFont& f, const FormValue& v, LoadContext& ctx) {
                      f.Height = ctx.Integer(v);
                  }));
    kind.Property("Font.Color", font([](TGLTextFont& f, const FormValue& v, LoadContext& ctx) {
                      f.Color = ctx.Enum(v, kColors).Rgb;
                  }));
    kind.Property("Font.Charset", font([](TGLTextFont& f, const FormValue& v, LoadContext& ctx) {
                      f.Charset = ctx.Enum(v, kCharsets);
                  }));
    kind.Property("Font.Style", font([](TGLTextFont& f, const FormValue& v, LoadContext& ctx) {
                      const std::uint8_t style = FontStyle(v, ctx);
                      f.Bold = (style & (1u << ui::fsBold)) != 0;
                      f.Italic = (style & (1u << ui::fsItalic)) != 0;
                  }));
}

void RegisterScene(ComponentRegistry& kinds) {
    kinds.Register("TGLScene", [](TComponent&, ui::TForm& form, LoadContext&) -> TComponent& {
        return form.InsertComponent(std::make_unique<scene::TGLScene>());
    });

    using scene::TGLCadencer;
    kinds
        .Register("TGLCadencer",
                  [](TComponent&, ui::TForm& form, LoadContext&) -> TComponent& {
                      auto& cadencer = form.InsertComponent(std::make_unique<TGLCadencer>());
                      cadencer.SetIdleService(&ui::IdleLoop::Instance());
                      return cadencer;
                  })
        .Property(
            "Scene", Set<TGLCadencer>([](TGLCadencer& c, const FormValue& v, LoadContext& ctx) {
                ctx.Reference<scene::TGLScene>(v, [&c](scene::TGLScene& s) { c.SetScene(&s); });
            }))
        .Property("Enabled",
                  Set<TGLCadencer>([](TGLCadencer& c, const FormValue& v, LoadContext& ctx) {
                      c.SetEnabled(ctx.Boolean(v));
                  }))
        .Property("OnProgress",
                  Set<TGLCadencer>([](TGLCadencer& c, const FormValue& v, LoadContext& ctx) {
                      c.OnProgress = ctx.Handler<TGLCadencer::ProgressEvent>(v);
                  }));

    using scene::TGLLightSource;
    RegisterSceneObject(kinds, "TGLLightSource", SceneObjectFactory<TGLLightSource>())
        .Property("ConstAttenuation",
                  Set<TGLLightSource>([](TGLLightSource& l, const FormValue& v, LoadContext& ctx) {
                      l.SetConstAttenuation(Float(v, ctx));
                  }))
        .Property("SpotCutOff",
                  Set<TGLLightSource>([](TGLLightSource& l, const FormValue& v, LoadContext& ctx) {
                      l.SetSpotCutOff(Float(v, ctx));
                  }));

    using scene::TGLCamera;
    RegisterSceneObject(kinds, "TGLCamera", SceneObjectFactory<TGLCamera>())
        .Property("FocalLength",
                  Set<TGLCamera>([](TGLCamera& c, const FormValue& v, LoadContext& ctx) {
                      c.SetFocalLength(Float(v, ctx));
                  }))
        .Property("DepthOfView",
                  Set<TGLCamera>([](TGLCamera& c, const FormValue& v, LoadContext& ctx) {
                      c.SetDepthOfView(Float(v, ctx));
                  }))
        .Property(
            "TargetObject", Set<TGLCamera>([](TGLCamera& c, const FormValue& v, LoadContext& ctx) {
                ctx.Reference<scene::TGLBaseSceneObject>(
                    v, [&c](scene::TGLBaseSceneObject& target) { c.SetTargetObject(&target); });
            }));

    using scene::TGLDummyCube;
    RegisterSceneObject(kinds, "TGLDummyCube", SceneObjectFactory<TGLDummyCube>())
        .Property("CubeSize",
                  Set<TGLDummyCube>([](TGLDummyCube& d, const FormValue& v, LoadContext& ctx) {
                      d.SetCubeSize(Float(v, ctx));
                  }))
        .Property("ShowAxes",
                  Set<TGLDummyCube>([](TGLDummyCube& d, const FormValue& v, LoadContext& ctx) {
                      d.SetShowAxes(ctx.Boolean(v));
                  }))
        .Property("VisibleAtRunTime",
                  Set<TGLDummyCube>([](TGLDummyCube& d, const FormValue& v, LoadContext& ctx) {
                      d.SetVisibleAtRunTime(ctx.Boolean(v));
                  }))
        .Property("EdgeColor",
                  Set<TGLDummyCube>([](TGLDummyCube& d, const FormValue& v, LoadContext& ctx) {
                      d.SetEdgeColor(Color3(v, ctx));
                  }));

    using scene::TGLSpaceText;
    auto& text = RegisterSceneObject(kinds, "TGLSpaceText", SceneObjectFactory<TGLSpaceText>());
    text.Property("Extrusion",
                  Set<TGLSpaceText>([](TGLSpaceText& t, const FormValue& v, LoadContext& ctx) {
                      t.SetExtrusion(Float(v, ctx));
                  }))
        .Property("Lines", Set<TGLSpaceText>([](TGLSpaceText& t, const FormValue& v,
                                                LoadContext& ctx) { t.SetLines(ctx.Strings(v)); }));
    AddTextFontProperties(text);

    RegisterSceneObject(kinds, "TGLTeapot", SceneObjectFactory<scene::TGLTeapot>());
}

ComponentRegistry BuildKinds() {
    ComponentRegistry kinds;
    RegisterForm(kinds);
    RegisterControls(kinds);
    RegisterScene(kinds);
    return kinds;
}

}  // namespace

const ui::ComponentRegistry& ComponentKinds() {
    static const ComponentRegistry kinds = BuildKinds();
    return kinds;
}
