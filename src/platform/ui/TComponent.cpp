// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/TComponent.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    destroying_ = true;
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::SetName(const AnsiString& name) {
    name_ = name;
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount()) return nullptr;
    return components_[static_cast<std::size_t>(index)];
}

int TComponent::ComponentIndex() const {
    if (!owner_) return -1;
    const auto& list = owner_->components_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

TComponent* TComponent::FindComponent(const AnsiString& name) const {
    if (name.IsEmpty()) return nullptr;
    const AnsiString lower = name.LowerCase();
    for (TComponent* c : components_)
        if (c->name_.LowerCase() == lower) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
    if (!component || component->owner_ == this) return;
    if (component->owner_) component->owner_->RemoveComponent(component);
    components_.push_back(component);
    component->owner_ = this;
    Notification(component, true);
}

void TComponent::RemoveComponent(TComponent* component) {
    if (!component || component->owner_ != this) return;
    std::erase(components_, component);
    component->owner_ = nullptr;
    Notification(component, false);
}

void TComponent::DestroyComponents() {
    // Each destructor takes itself out of the list, so always free the current last one.
    while (!components_.empty()) {
        TComponent* last = components_.back();
        // Detached before the delete, so Notification receives a component that is still whole.
        // The destructor then finds owner_ null and does not remove itself a second time.
        RemoveComponent(last);
        delete last;
    }
}

void TComponent::Notification(TComponent*, bool) {}
