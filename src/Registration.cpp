/*
 * Builds the table that turns a form description into live objects: each kind name gets a factory,
 * which makes and places the object, and property setters, which read a FormValue and apply it.
 * Registering creates no component; a factory does its work only when called with a parent, the
 * form and a load context. Ownership splits in two: controls, the scene and the cadencer go to the
 * form, while cameras, lights, cubes, texts and teapots go to the scene graph. ComponentKinds
 * builds the table on its first call and returns that same read-only table on later ones.
 */
#include "Registration.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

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
#include "ui/PropertySetters.h"
#include "viewer/SceneViewer.h"

namespace {

using core::TComponent;
using ui::ComponentRegistry;
using ui::FormValue;
using ui::LoadContext;
using namespace ui::properties;

// The transparent comparator std::less<> lets these maps be searched with a string_view without
// building a std::string first.
const std::map<std::string, ui::TColor, std::less<>> kColors{
    {"clBlack", ui::clBlack}, {"clBtnFace", ui::clBtnFace}, {"clWindowText", ui::clWindowText}};
const std::map<std::string, ui::TAlign, std::less<>> kAligns{{"alNone", ui::TAlign::alNone},
                                                             {"alBottom", ui::TAlign::alBottom},
                                                             {"alClient", ui::TAlign::alClient}};
// Fonts are found by name and style alone; the only character set named is the default one.
const std::map<std::string, int, std::less<>> kCharsets{{"DEFAULT_CHARSET", 1}};
// The enumerators double as bit positions in FontStyle below, so each must stay under 8 to fit its
// one-byte result.
const std::map<std::string, ui::TFontStyle, std::less<>> kFontStyles{
    {"fsBold", ui::fsBold},
    {"fsItalic", ui::fsItalic},
    {"fsUnderline", ui::fsUnderline},
    {"fsStrikeOut", ui::fsStrikeOut}};

glm::vec4 Vector4(const FormValue& value, LoadContext& context) {
    // The indexing below relies on getting at least four numbers back, hence the count passed
    // here.
    const std::vector<double> n = context.Tuple(value, 4);
    return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
            static_cast<float>(n[3])};
}

// Red, green and blue, each from 0 to 1.
glm::vec3 Color3(const FormValue& value, LoadContext& context) {
    const std::vector<double> n = context.Tuple(value, 3);
    for (const double component : n) {
        // Written as a negated range test so that NaN, which fails both comparisons, is rejected
        // too; 0 and 1 themselves pass.
        if (!(component >= 0.0 && component <= 1.0)) {
            context.Fail(value, "colour components lie between 0 and 1");
        }
    }
    return {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])};
}

// Packs a set of style names into one byte, one bit for each style: an enumerator of 2 sets the
// value 4. An empty set gives 0, meaning a plain font, and a name given twice changes nothing
// because the bits are ORed.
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
        // The enclosing component arrives as a plain TComponent, so its type is checked at run
        // time. The check comes before the control is made, so a misplaced one throws without
        // leaving anything behind in the form.
        auto* container = dynamic_cast<ui::TControl*>(&parent);
        if (container == nullptr) {
            throw std::invalid_argument("a control must stand inside the form or another control");
        }
        // The form owns the control however deeply it is nested; SetParent only links it to its
        // container. A container exists before what it encloses, and components are destroyed last
        // created first, so nested controls go before their container.
        T& control = form.InsertComponent(std::make_unique<T>());
        control.SetParent(container);
        return control;
    };
}

void AddFontProperties(ComponentRegistry::Kind& kind) {
    using ui::TControl;
    using ui::TFont;
    // Every font property shares the same getter and setter of TControl; only the change made to
    // the TFont and the reader of the value differ.
    const auto font = [](auto change, auto read) {
        return Part(&TControl::Font, &TControl::SetFont, change, read);
    };
    kind.Property("Font.Name", font(Field(&TFont::Name), String))
        .Property("Font.Height", font(Field(&TFont::Height), Integer))
        .Property("Font.Color", font(Field(&TFont::Color), OneOf(kColors)))
        .Property("Font.Charset", Ignored(OneOf(kCharsets)))
        .Property("Font.Style", font(Field(&TFont::Style), FontStyle));
}

// Shared by the four control kinds but not by the form, which takes its size from ClientWidth and
// ClientHeight and ignores Left and Top.
void AddControlProperties(ComponentRegistry::Kind& kind) {
    using ui::TControl;
    kind.Property("Left", Call(&TControl::SetLeft, Integer))
        .Property("Top", Call(&TControl::SetTop, Integer))
        .Property("Width", Call(&TControl::SetWidth, Integer))
        .Property("Height", Call(&TControl::SetHeight, Integer))
        .Property("Align", Call(&TControl::SetAlign, OneOf(kAligns)))
        .Property("TabOrder", Call(&TControl::SetTabOrder, Integer))
        .Property("Enabled", Call(&TControl::SetEnabled, Boolean));
}

void RegisterForm(ComponentRegistry& kinds) {
    using ui::TForm;
    // The name matches what TfMain::ClassName returns. No factory is given, unlike the other
    // kinds: factories receive a form that already exists.
    auto& form = kinds.RegisterForm("TfMain");
    form.Property("Caption", Call(&TForm::SetCaption, String))
        .Property("ClientWidth", Call(&TForm::SetClientWidth, Integer))
        .Property("ClientHeight", Call(&TForm::SetClientHeight, Integer))
        .Property("Color", Call(&TForm::SetColor, OneOf(kColors)))
        // Pixel values are of a 96 dpi design, whatever the description says it was made at.
        .Property("PixelsPerInch", Ignored(Integer))
        // The window system chooses where the window opens; the designed place is not forced.
        .Property("Left", Ignored(Integer))
        .Property("Top", Ignored(Integer))
        .Property("OnMouseWheel", Handler(&TForm::OnMouseWheel));
    AddFontProperties(form);
}

void RegisterControls(ComponentRegistry& kinds) {
    // A panel has only the common control properties. Here and below, each Kind reference is
    // finished with before the next kind is registered, so none has to stay valid across a later
    // registration.
    AddControlProperties(kinds.Register("TPanel", ControlFactory<ui::TPanel>()));

    using ui::TButton;
    auto& button = kinds.Register("TButton", ControlFactory<TButton>());
    AddControlProperties(button);
    button.Property("Caption", Call(&TButton::SetCaption, String))
        .Property("OnClick", Handler(&TButton::OnClick));

    using ui::TCheckBox;
    auto& checkBox = kinds.Register("TCheckBox", ControlFactory<TCheckBox>());
    AddControlProperties(checkBox);
    checkBox.Property("Caption", Call(&TCheckBox::SetCaption, String))
        .Property("Checked", Call(&TCheckBox::SetChecked, Boolean));

    using viewer::TGLSceneViewer;
    auto& viewer = kinds.Register("TGLSceneViewer", ControlFactory<TGLSceneViewer>());
    AddControlProperties(viewer);
    viewer.Property("Camera", Reference(&TGLSceneViewer::SetCamera))
        .Property("Buffer.BackgroundColor",
                  Call(&TGLSceneViewer::SetBackgroundColor, OneOf(kColors)))
        // Derived from the camera's focal length, which sets the view.
        .Property("FieldOfView", Ignored(Float))
        .Property("OnMouseDown", Handler(&TGLSceneViewer::OnMouseDown))
        .Property("OnMouseMove", Handler(&TGLSceneViewer::OnMouseMove));
}

// --- scene ----------------------------------------------------------------------------------

// A factory for a scene object of type T, made a child of the scene object (or the scene) that
// encloses it in the description; the scene graph owns it.
template <class T>
ComponentRegistry::Factory SceneObjectFactory() {
    return [](TComponent& parent, ui::TForm&, LoadContext&) -> TComponent& {
        scene::TGLBaseSceneObject* container = dynamic_cast<scene::TGLBaseSceneObject*>(&parent);
        // A TGLScene is accepted as a parent by standing in its root, Objects(), so top-level
        // objects and nested ones take the same path from here on.
        if (auto* sceneGraph = dynamic_cast<scene::TGLScene*>(&parent)) {
            container = &sceneGraph->Objects();
        }
        if (container == nullptr) {
            throw std::invalid_argument("a scene object must stand inside a scene");
        }
        auto object = std::make_unique<T>();
        // Taken before the move, which leaves the pointer null; the object itself stays at the
        // same address under its new owner.
        T& result = *object;
        container->AddChild(std::move(object));
        return result;
    };
}

// Sets one of the four coordinate holders of a scene object.
ComponentRegistry::Setter Coordinates(
    scene::TGLCustomCoordinates& (scene::TGLBaseSceneObject::*holder)()) {
    // The cast is unchecked, so this setter may be registered only for kinds whose factory makes a
    // TGLBaseSceneObject, as RegisterSceneObject does.
    return [holder](TComponent& component, const FormValue& v, LoadContext& c) {
        (static_cast<scene::TGLBaseSceneObject&>(component).*holder)().SetVector(Vector4(v, c));
    };
}

// Registers a kind with the placement properties common to scene objects and returns it, so that
// callers can chain their own. The Holder casts pick the overload of each accessor that returns a
// writable holder.
template <class T>
ComponentRegistry::Kind& RegisterSceneObject(ComponentRegistry& kinds, const char* name) {
    using Object = scene::TGLBaseSceneObject;
    using Holder = scene::TGLCustomCoordinates& (Object::*)();
    auto& kind = kinds.Register(name, SceneObjectFactory<T>());
    kind.Property("Position", Coordinates(static_cast<Holder>(&Object::Position)))
        .Property("Direction", Coordinates(static_cast<Holder>(&Object::Direction)))
        .Property("Up", Coordinates(static_cast<Holder>(&Object::Up)))
        .Property("Scale", Coordinates(static_cast<Holder>(&Object::Scale)));
    return kind;
}

void AddTextFontProperties(ComponentRegistry::Kind& kind) {
    using scene::TGLSpaceText;
    using scene::TGLTextFont;
    // Assigns both flags whatever the bits, so a set without a style also clears it: fsItalic
    // alone gives Bold false and Italic true. Underline and strike-out are accepted by FontStyle
    // but have no effect on the solid text.
    const auto style = [](TGLTextFont& font, std::uint8_t bits) {
        font.Bold = (bits & (1u << ui::fsBold)) != 0;
        font.Italic = (bits & (1u << ui::fsItalic)) != 0;
    };
    // One em is one unit whatever the height; the solid is lit, not coloured by the font.
    kind.Property("Font.Name", Part(&TGLSpaceText::Font, &TGLSpaceText::SetFont,
                                    Field(&TGLTextFont::Name), String))
        .Property("Font.Height", Ignored(Integer))
        .Property("Font.Color", Ignored(OneOf(kColors)))
        .Property("Font.Charset", Ignored(OneOf(kCharsets)))
        .Property("Font.Style",
                  Part(&TGLSpaceText::Font, &TGLSpaceText::SetFont, style, FontStyle));
}

void RegisterScene(ComponentRegistry& kinds) {
    // The parent is not looked at: the scene always goes to the form, as does the cadencer below.
    kinds.Register("TGLScene", [](TComponent&, ui::TForm& form, LoadContext&) -> TComponent& {
        return form.InsertComponent(std::make_unique<scene::TGLScene>());
    });

    using scene::TGLCadencer;
    kinds
        .Register("TGLCadencer",
                  [](TComponent&, ui::TForm& form, LoadContext&) -> TComponent& {
                      auto& cadencer = form.InsertComponent(std::make_unique<TGLCadencer>());
                      // Done in the factory because the description has no property for it; the
                      // cadencer thus has its idle service before Enabled or any other property
                      // can be applied.
                      cadencer.SetIdleService(&ui::IdleLoop::Instance());
                      return cadencer;
                  })
        .Property("Scene", Reference(&TGLCadencer::SetScene))
        .Property("Enabled", Call(&TGLCadencer::SetEnabled, Boolean))
        .Property("OnProgress", Handler(&TGLCadencer::OnProgress));

    using scene::TGLLightSource;
    RegisterSceneObject<TGLLightSource>(kinds, "TGLLightSource")
        .Property("ConstAttenuation", Call(&TGLLightSource::SetConstAttenuation, Float))
        // The light shines every way: a cone is never drawn.
        .Property("SpotCutOff", Ignored(Float));

    using scene::TGLCamera;
    RegisterSceneObject<TGLCamera>(kinds, "TGLCamera")
        .Property("FocalLength", Call(&TGLCamera::SetFocalLength, Float))
        .Property("DepthOfView", Call(&TGLCamera::SetDepthOfView, Float))
        .Property("TargetObject", Reference(&TGLCamera::SetTargetObject));

    using scene::TGLDummyCube;
    RegisterSceneObject<TGLDummyCube>(kinds, "TGLDummyCube")
        .Property("CubeSize", Call(&TGLDummyCube::SetCubeSize, Float))
        .Property("ShowAxes", Call(&TGLDummyCube::SetShowAxes, Boolean))
        .Property("VisibleAtRunTime", Call(&TGLDummyCube::SetVisibleAtRunTime, Boolean))
        .Property("EdgeColor", Call(&TGLDummyCube::SetEdgeColor, Color3));

    using scene::TGLSpaceText;
    auto& text = RegisterSceneObject<TGLSpaceText>(kinds, "TGLSpaceText");
    text.Property("Extrusion", Call(&TGLSpaceText::SetExtrusion, Float))
        .Property("Lines", Call(&TGLSpaceText::SetLines, Strings));
    AddTextFontProperties(text);

    // A teapot has nothing to set beyond its position, direction, up vector and scale.
    RegisterSceneObject<scene::TGLTeapot>(kinds, "TGLTeapot");
}

// The three steps may run in any order, since none looks up a kind registered by another.
ComponentRegistry BuildKinds() {
    ComponentRegistry kinds;
    RegisterForm(kinds);
    RegisterControls(kinds);
    RegisterScene(kinds);
    return kinds;
}

}  // namespace

const ui::ComponentRegistry& ComponentKinds() {
    // Built once, on the first call, even if several threads arrive together. That call must come
    // after this file's name maps are initialised, as any call made from within main does.
    static const ComponentRegistry kinds = BuildKinds();
    return kinds;
}
