/*
 * Stores a factory and named property setters for each component kind. Registering returns the
 * kind's entry, so Property calls can be chained onto it, and lookups return null for unknown
 * names.
 */
#include "ui/ComponentRegistry.h"

#include <stdexcept>

namespace ui {

ComponentRegistry::Kind& ComponentRegistry::Kind::Property(std::string name, Setter setter) {
    // Registering a name again replaces its setter.
    FProperties[std::move(name)] = std::move(setter);
    return *this;
}

const ComponentRegistry::Setter* ComponentRegistry::Kind::FindProperty(
    std::string_view name) const {
    const auto it = FProperties.find(name);
    return it == FProperties.end() ? nullptr : &it->second;
}

ComponentRegistry::Kind& ComponentRegistry::RegisterForm(std::string kind) {
    // The empty factory marks a kind that cannot be created.
    return Register(std::move(kind), nullptr);
}

ComponentRegistry::Kind& ComponentRegistry::Register(std::string kind, Factory factory) {
    // A kind registered twice keeps its properties and takes the new factory.
    Kind& entry = FKinds[std::move(kind)];
    entry.FFactory = std::move(factory);
    return entry;
}

const ComponentRegistry::Kind* ComponentRegistry::Find(std::string_view kind) const {
    const auto it = FKinds.find(kind);
    return it == FKinds.end() ? nullptr : &it->second;
}

}  // namespace ui
