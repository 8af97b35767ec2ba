// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/TObject.h"

#include <vector>

/// A named, owned component. The owner names and frees what it still holds when it is
/// destroyed (last inserted first); a component destroyed earlier leaves its owner's list
/// at once, so nothing dangles.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    AnsiString ClassName() const override { return "TComponent"; }

    const AnsiString& Name() const { return name_; }
    virtual void SetName(const AnsiString& name);
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    TComponent* Owner() const { return owner_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    /// The i-th owned component in insertion order (null when out of range).
    TComponent* Components(int index) const;
    int ComponentIndex() const;
    /// The owned component with this name (case-insensitive, as the class library), or null.
    TComponent* FindComponent(const AnsiString& name) const;

    /// Moves `component` into this owner's list (taking it from its previous owner).
    void InsertComponent(TComponent* component);
    /// Takes `component` out of this owner's list without freeing it.
    void RemoveComponent(TComponent* component);
    /// Frees every owned component, last inserted first.
    void DestroyComponents();

    /// True once destruction has begun.
    bool Destroying() const { return destroying_; }

protected:
    /// Called on the owner when a component leaves its list (freed or moved).
    virtual void Notification(TComponent* component, bool inserted);
    void MarkDestroying() { destroying_ = true; }

private:
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    AnsiString name_;
    int tag_ = 0;
    bool destroying_ = false;
};
