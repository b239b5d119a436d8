#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Base of everything a form description declares: a named object that may own other components
// and destroys them, last created first, when it is destroyed.
class TComponent {
  public:
    TComponent() = default;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    virtual ~TComponent();

    const std::string& Name() const { return FName; }
    void SetName(std::string name) { FName = std::move(name); }

    TComponent* Owner() const { return FOwner; }

    // Takes ownership of `component` and returns it.
    template <class T>
    T& InsertComponent(std::unique_ptr<T> component) {
        T& result = *component;
        AdoptComponent(std::move(component));
        return result;
    }

  protected:
    // Destroys the owned components now, last created first. For subclasses whose own teardown
    // must come after their components are gone.
    void DestroyComponents();

  private:
    void AdoptComponent(std::unique_ptr<TComponent> component);

    std::string FName;
    TComponent* FOwner = nullptr;
    std::vector<std::unique_ptr<TComponent>> FComponents;
};

}  // namespace core
