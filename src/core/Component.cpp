/*
 * Keeps owned components in the order they were adopted.
 */
#include "core/Component.h"

namespace core {

TComponent::~TComponent() {
    DestroyComponents();
}

void TComponent::DestroyComponents() {
    // Popping one by one fixes the order, which std::vector's own destructor leaves unspecified.
    while (!FComponents.empty()) {
        FComponents.pop_back();
    }
}

void TComponent::AdoptComponent(std::unique_ptr<TComponent> component) {
    component->FOwner = this;
    FComponents.push_back(std::move(component));
}

}  // namespace core
