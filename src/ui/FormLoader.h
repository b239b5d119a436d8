#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/ComponentRegistry.h"
#include "ui/FormDescription.h"

namespace core {
class TComponent;
}

namespace ui {

class TForm;

// What a property setter may ask of the loader while it applies one setting: typed reading of
// the value, references to components anywhere in the tree (resolved once the whole tree is
// built), and the form's handlers by name. Every fault is a FormError naming the line and name.
class LoadContext {
  public:
    LoadContext(std::string_view source, TForm& form);

    TForm& Form() const { return FForm; }

    [[noreturn]] void Fail(const FormValue& value, const std::string& message) const;

    double Number(const FormValue& value) const;
    int Integer(const FormValue& value) const;
    std::string String(const FormValue& value) const;
    bool Boolean(const FormValue& value) const;
    std::vector<double> Tuple(const FormValue& value, std::size_t size) const;
    std::vector<std::string> Strings(const FormValue& value) const;

    // An identifier that must be one of `names`; returns its value.
    template <class T>
    T Enum(const FormValue& value, const std::map<std::string, T, std::less<>>& names) const {
        const auto it = names.find(Identifier(value));
        if (it == names.end()) {
            Fail(value, "unknown value \"" + value.text + "\"");
        }
        return it->second;
    }
    // A list of identifiers, each one of `names`: a set.
    template <class T>
    std::vector<T> Set(const FormValue& value,
                       const std::map<std::string, T, std::less<>>& names) const {
        if (value.kind != FormValue::Kind::List) {
            Fail(value, "expected a set [..]");
        }
        std::vector<T> result;
        for (const FormValue& item : value.items) {
            result.push_back(Enum(item, names));
        }
        return result;
    }

    // The handler the identifier names, as the event type Event.
    template <class Event>
    Event Handler(const FormValue& value) const {
        const std::any handler = FindHandler(value);
        const Event* typed = std::any_cast<Event>(&handler);
        if (typed == nullptr) {
            Fail(value, "handler \"" + value.text + "\" does not fit this event");
        }
        return *typed;
    }

    // Calls `assign` with the component the identifier names, once the whole tree is built.
    template <class Component>
    void Reference(const FormValue& value, std::function<void(Component&)> assign) {
        Identifier(value);
        FReferences.push_back({value, FWhere, [this, value, assign](core::TComponent& target) {
                                   auto* typed = dynamic_cast<Component*>(&target);
                                   if (typed == nullptr) {
                                       Fail(value, "component \"" + value.text +
                                                       "\" is of the wrong kind here");
                                   }
                                   assign(*typed);
                               }});
    }

  private:
    friend class FormLoader;
    std::string Identifier(const FormValue& value) const;
    std::any FindHandler(const FormValue& value) const;

    struct PendingReference {
        FormValue value;
        std::string where;
        std::function<void(core::TComponent&)> assign;
    };

    std::string FSource;
    std::string FWhere;  // the setting being applied, for messages
    TForm& FForm;
    std::vector<PendingReference> FReferences;
};

// Builds a form from a parsed description: creates the components in tree order, applies their
// settings, resolves references, and binds the components to the form's fields.
class FormLoader {
  public:
    explicit FormLoader(const ComponentRegistry& kinds) : FKinds(kinds) {}

    void Load(const FormTree& tree, TForm& form) const;

  private:
    void CreateChildren(const FormNode& node, core::TComponent& parent, LoadContext& context,
                        std::map<std::string, core::TComponent*, std::less<>>& named) const;
    void ApplyProperties(const FormNode& node, const ComponentRegistry::Kind& kind,
                         core::TComponent& component, LoadContext& context) const;

    const ComponentRegistry& FKinds;
};

}  // namespace ui
