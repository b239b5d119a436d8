/*
 * Keeps two lists of entries, each pairing a name with type-erased functions, so that code holding
 * only a name and base-class references can set a form's typed pointers and fetch its member
 * functions. Registration calls return the table itself and can be chained; a lookup sees only
 * what was registered before it. Entries hold member pointers but no form, so the form is passed
 * to each lookup and one table can serve several instances.
 */
#pragma once

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Component.h"

namespace ui {

// The one table through which a form's described components reach its fields and its events
// reach its handlers, by name. Handlers come out as std::function of their own signature, so
// an event can only take a handler whose parameters match its own.
template <class Form>
class FormBindings {
  public:
    template <class Component>
    FormBindings& Field(std::string name, Component* Form::*member) {
        FFields.push_back({std::move(name),
                           [member](Form& form, core::TComponent& component) {
                               // The cast accepts Component and classes derived from it. On a
                               // mismatch the member keeps its old value, and BindField turns the
                               // false into an exception.
                               auto* typed = dynamic_cast<Component*>(&component);
                               if (typed == nullptr) {
                                   return false;
                               }
                               form.*member = typed;
                               return true;
                           },
                           [member](const Form& form) { return form.*member != nullptr; }});
        return *this;
    }

    template <class... Args>
    FormBindings& Handler(std::string name, void (Form::*method)(Args...)) {
        FHandlers.push_back({std::move(name), [method](Form& form) {
                                 // The any holds exactly std::function<void(Args...)>, so any_cast
                                 // must name that same type. The function refers to the form
                                 // without owning it and must not be called once the form is gone.
                                 return std::any(std::function<void(Args...)>(
                                     [&form, method](Args... args) { (form.*method)(args...); }));
                             }});
        return *this;
    }

    // Throws std::invalid_argument if the component does not fit the field's kind.
    bool BindField(Form& form, std::string_view name, core::TComponent& component) const {
        // The first entry with the name wins; a second field registered under it would never be
        // assigned.
        for (const FieldEntry& field : FFields) {
            if (field.name == name) {
                if (!field.assign(form, component)) {
                    throw std::invalid_argument("component \"" + std::string(name) +
                                                "\" is of the wrong kind for its field");
                }
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> UnboundFields(const Form& form) const {
        std::vector<std::string> names;
        for (const FieldEntry& field : FFields) {
            // Bound means not null, so a form's registered pointers must start as nullptr for a
            // missing component to show up here.
            if (!field.isBound(form)) {
                names.push_back(field.name);
            }
        }
        return names;
    }

    std::any Handler(Form& form, std::string_view name) const {
        for (const HandlerEntry& handler : FHandlers) {
            if (handler.name == name) {
                return handler.bind(form);
            }
        }
        return {};
    }

  private:
    struct FieldEntry {
        std::string name;
        std::function<bool(Form&, core::TComponent&)> assign;
        std::function<bool(const Form&)> isBound;
    };
    struct HandlerEntry {
        std::string name;
        std::function<std::any(Form&)> bind;
    };
    std::vector<FieldEntry> FFields;
    std::vector<HandlerEntry> FHandlers;
};

}  // namespace ui
