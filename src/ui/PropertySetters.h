#pragma once

#include <map>
#include <string>
#include <utility>

#include "core/Component.h"
#include "ui/ComponentRegistry.h"
#include "ui/FormLoader.h"

// Typed building blocks for the properties of component kinds, so that registering a property is
// one line: a reader turns the described value into a value of the setting's type (or fails with
// the line and the setting), and a setter puts it where it belongs.
namespace ui::properties {

using Setter = ComponentRegistry::Setter;

// --- readers: (const FormValue&, LoadContext&) -> value --------------------------------------

inline constexpr auto Integer = [](const FormValue& v, LoadContext& c) { return c.Integer(v); };
inline constexpr auto Float = [](const FormValue& v, LoadContext& c) {
    return static_cast<float>(c.Number(v));
};
inline constexpr auto Boolean = [](const FormValue& v, LoadContext& c) { return c.Boolean(v); };
inline constexpr auto String = [](const FormValue& v, LoadContext& c) { return c.String(v); };
inline constexpr auto Strings = [](const FormValue& v, LoadContext& c) { return c.Strings(v); };

// One of the named constants.
template <class T>
auto OneOf(const std::map<std::string, T, std::less<>>& names) {
    return [&names](const FormValue& v, LoadContext& c) { return c.Enum(v, names); };
}

// --- setters ----------------------------------------------------------------------------------

// Passes the value read to a setter of the component.
template <class T, class Arg, class Read>
Setter Call(void (T::*set)(Arg), Read read) {
    return [set, read](core::TComponent& component, const FormValue& v, LoadContext& c) {
        (static_cast<T&>(component).*set)(read(v, c));
    };
}

// Binds the named handler of the form to an event of the component.
template <class T, class Event>
Setter Handler(Event T::*event) {
    return [event](core::TComponent& component, const FormValue& v, LoadContext& c) {
        static_cast<T&>(component).*event = c.Handler<Event>(v);
    };
}

// Passes the named component to a setter of the component, once the whole tree is built.
template <class T, class Target>
Setter Reference(void (T::*set)(Target*)) {
    return [set](core::TComponent& component, const FormValue& v, LoadContext& c) {
        T& typed = static_cast<T&>(component);
        c.Reference<Target>(v, [&typed, set](Target& target) { (typed.*set)(&target); });
    };
}

// Changes one part of a compound setting (Font.Name of Font): reads the whole, lets `change`
// apply the value read to it, and writes it back.
template <class T, class Whole, class Change, class Read>
Setter Part(const Whole& (T::*get)() const, void (T::*set)(const Whole&), Change change,
            Read read) {
    return
        [get, set, change, read](core::TComponent& component, const FormValue& v, LoadContext& c) {
            T& typed = static_cast<T&>(component);
            Whole whole = (typed.*get)();
            change(whole, read(v, c));
            (typed.*set)(whole);
        };
}

// A field of the compound setting takes the value read.
template <class Whole, class Value>
auto Field(Value Whole::*field) {
    return [field](Whole& whole, Value value) { whole.*field = std::move(value); };
}

// A setting the program reads and checks but has no use for: a wrong value is still refused.
template <class Read>
Setter Ignored(Read read) {
    return [read](core::TComponent&, const FormValue& v, LoadContext& c) { (void)read(v, c); };
}

}  // namespace ui::properties
