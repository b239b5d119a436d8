/*
 * Turns a parsed description into live components on an existing form. Load walks the tree from
 * the root, creating each parent before its children and setting a component's properties before
 * going deeper. Setters receive the LoadContext, whose conversion functions check a value's kind
 * and throw a FormError that names the line and the property. References between components wait
 * until the whole tree exists, and a last check makes sure that no field of the form was left
 * without a component.
 */
#include "ui/FormLoader.h"

#include <cmath>
#include <limits>

#include "core/Component.h"
#include "ui/Form.h"

namespace ui {

namespace {

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string Describe(const FormNode& node) {
    return Quote(node.name) + " (" + node.kind + ")";
}

}  // namespace

LoadContext::LoadContext(std::string_view source, TForm& form) : FSource(source), FForm(form) {}

void LoadContext::Fail(const FormValue& value, const std::string& message) const {
    // FWhere is set while a property is being applied or a reference resolved; outside of that the
    // message stands alone.
    throw FormError(FSource, value.line, FWhere.empty() ? message : FWhere + ": " + message);
}

double LoadContext::Number(const FormValue& value) const {
    if (value.kind != FormValue::Kind::Number) {
        Fail(value, "expected a number");
    }
    return value.number;
}

int LoadContext::Integer(const FormValue& value) const {
    const double number = Number(value);
    // The range is checked before the cast, because converting a double that does not fit an int
    // is undefined. 1e3 passes as 1000, while 2.5 is refused.
    if (number != std::floor(number) || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        Fail(value, "expected a whole number, found " + Quote(value.text));
    }
    return static_cast<int>(number);
}

std::string LoadContext::String(const FormValue& value) const {
    if (value.kind != FormValue::Kind::String) {
        Fail(value, "expected a string in double quotes");
    }
    return value.text;
}

bool LoadContext::Boolean(const FormValue& value) const {
    const std::string name = Identifier(value);
    if (name == "true") {
        return true;
    }
    if (name == "false") {
        return false;
    }
    Fail(value, "expected true or false, found " + Quote(name));
}

std::vector<double> LoadContext::Tuple(const FormValue& value, std::size_t size) const {
    if (value.kind != FormValue::Kind::Tuple || value.numbers.size() != size) {
        Fail(value, "expected a tuple of " + std::to_string(size) + " numbers");
    }
    return value.numbers;
}

std::vector<std::string> LoadContext::Strings(const FormValue& value) const {
    if (value.kind != FormValue::Kind::List) {
        Fail(value, "expected a list of strings [..]");
    }
    std::vector<std::string> result;
    for (const FormValue& item : value.items) {
        // String reports the item's own line, so a bad entry in a list spread over several lines
        // is found directly.
        result.push_back(String(item));
    }
    return result;
}

std::string LoadContext::Identifier(const FormValue& value) const {
    if (value.kind != FormValue::Kind::Identifier) {
        Fail(value, "expected a name");
    }
    return value.text;
}

std::any LoadContext::FindHandler(const FormValue& value) const {
    std::any handler = FForm.Handler(Identifier(value));
    // Only the name is checked here. Whether the signature suits the event shows when the any is
    // unpacked.
    if (!handler.has_value()) {
        Fail(value, "unknown handler " + Quote(value.text));
    }
    return handler;
}

void FormLoader::Load(const FormTree& tree, TForm& form) const {
    const FormNode& root = tree.root;
    if (root.kind != form.ClassName()) {
        throw FormError(tree.source, root.line,
                        "the root component " + Describe(root) + " must be of kind " +
                            std::string(form.ClassName()));
    }
    const ComponentRegistry::Kind* rootKind = FKinds.Find(root.kind);
    if (rootKind == nullptr) {
        throw FormError(tree.source, root.line, "unknown kind " + Quote(root.kind));
    }
    LoadContext context(tree.source, form);
    // Starts with the root, so references can name the form itself and no child can take its name.
    std::map<std::string, core::TComponent*, std::less<>> named{{root.name, &form}};
    form.SetName(root.name);
    ApplyProperties(root, *rootKind, form, context);
    CreateChildren(root, form, context, named);

    // All components exist by now, so a property may refer to one that is described further down.
    for (const LoadContext::PendingReference& reference : context.FReferences) {
        // ApplyProperties cleared the location after the setter ran, so the one saved with the
        // reference is put back for the message.
        context.FWhere = reference.where;
        const auto it = named.find(reference.value.text);
        if (it == named.end()) {
            context.Fail(reference.value, "unknown component " + Quote(reference.value.text));
        }
        reference.assign(*it->second);
    }
    const std::vector<std::string> unbound = form.UnboundFields();
    // Can only be checked after CreateChildren, which does the binding. Just the first missing
    // field is named.
    if (!unbound.empty()) {
        throw FormError(
            tree.source, root.line,
            "the description declares no component for field " + Quote(unbound.front()));
    }
}

void FormLoader::CreateChildren(
    const FormNode& node, core::TComponent& parent, LoadContext& context,
    std::map<std::string, core::TComponent*, std::less<>>& named) const {
    for (const FormNode& child : node.children) {
        const ComponentRegistry::Kind* kind = FKinds.Find(child.kind);
        // A kind that is registered without a creator can't be used for a child and is reported
        // like an unregistered one.
        if (kind == nullptr || !kind->Create()) {
            throw FormError(
                context.FSource, child.line,
                "unknown kind " + Quote(child.kind) + " of component " + Quote(child.name));
        }
        // The map is shared by the whole recursion, so names must be unique across the entire form
        // and not just among siblings.
        if (named.contains(child.name)) {
            throw FormError(context.FSource, child.line,
                            "a second component named " + Quote(child.name));
        }
        core::TComponent* component = nullptr;
        try {
            component = &kind->Create()(parent, context.Form(), context);
        } catch (const FormError&) {
            // FormError is itself a std::exception; without this clause the next one would wrap it
            // again and bury its more exact line in a second message.
            throw;
        } catch (const std::exception& e) {
            throw FormError(context.FSource, child.line,
                            "cannot create " + Describe(child) + ": " + e.what());
        }
        component->SetName(child.name);
        named.emplace(child.name, component);
        try {
            // The result is ignored on purpose of the rules here: a component without a field of
            // its name is allowed, and only a field of the wrong kind is a fault.
            context.Form().BindField(child.name, *component);
        } catch (const std::invalid_argument& e) {
            throw FormError(context.FSource, child.line, e.what());
        }
        // Properties come before children, so a child's creator meets a parent that is already
        // configured.
        ApplyProperties(child, *kind, *component, context);
        CreateChildren(child, *component, context, named);
    }
}

void FormLoader::ApplyProperties(const FormNode& node, const ComponentRegistry::Kind& kind,
                                 core::TComponent& component, LoadContext& context) const {
    // Setters run in the order of the description, so when a property is given twice its setter
    // runs twice, the later value last.
    for (const FormProperty& property : node.properties) {
        const ComponentRegistry::Setter* setter = kind.FindProperty(property.name);
        if (setter == nullptr) {
            throw FormError(context.FSource, property.line,
                            "unknown property " + Quote(property.name) + " of " + Describe(node));
        }
        // Set before the call because a setter that fails through the context takes its location
        // from here.
        context.FWhere = "property " + Quote(property.name) + " of " + Describe(node);
        try {
            (*setter)(component, property.value, context);
        } catch (const FormError&) {
            throw;
        } catch (const std::exception& e) {
            throw FormError(context.FSource, property.line, context.FWhere + ": " + e.what());
        }
        // Creators get the same context, so a location left behind would blame this property for a
        // fault in the next component.
        context.FWhere.clear();
    }
}

}  // namespace ui
