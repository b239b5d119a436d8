#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ui/FormDescription.h"

namespace core {
class TComponent;
}

namespace ui {

class TForm;
class LoadContext;

// The component kinds a form description may name: how to create each, and the properties it
// takes. Kinds are registered from outside, so the loader knows none of them itself.
class ComponentRegistry {
  public:
    // Creates a component of the kind as a child of `parent` in the description's tree; the new
    // component is owned by the form or by its parent and must stay alive as long as the form.
    using Factory = std::function<core::TComponent&(core::TComponent& parent, TForm& form,
                                                    LoadContext& context)>;
    using Setter = std::function<void(core::TComponent& component, const FormValue& value,
                                      LoadContext& context)>;

    class Kind {
      public:
        Kind& Property(std::string name, Setter setter);
        const Setter* FindProperty(std::string_view name) const;
        const Factory& Create() const { return FFactory; }

      private:
        friend class ComponentRegistry;
        Factory FFactory;
        std::map<std::string, Setter, std::less<>> FProperties;
    };

    // A kind for the root of a description: the form itself, which is never created by the loader.
    Kind& RegisterForm(std::string kind);
    Kind& Register(std::string kind, Factory factory);
    const Kind* Find(std::string_view kind) const;

  private:
    std::map<std::string, Kind, std::less<>> FKinds;
};

}  // namespace ui
