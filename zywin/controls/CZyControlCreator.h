#pragma once
// The extension control creator: makes the controls of this library that the dialogs'
// built-in factory does not know (lists, scroll windows, rich text variants, rounded
// shapes, gradients, rotating images, owner-event containers, the linear layout). Every
// dialog view carries one and hands it to its containers; a creator may have another
// chained behind it for tags it does not know.
#include "zywin/core/IZyControlCreator.h"
#include "zywin/core/ZyTagTable.h"

class CZyControlCreator : public IZyControlCreator {
public:
    // Also puts this library's built-in controls into the dialogs' tag factory, so every
    // program that builds dialogs through a creator has them.
    explicit CZyControlCreator(IZyControlCreator* next = nullptr);

    // Exact, case-sensitive tag; an unknown tag goes to the chained creator once, and
    // without one gives null. Containers made here get this creator.
    CZyWindow* CreateControl(const char* tag) override;

    IZyControlCreator* GetNext() const { return next_; }
    // Chaining a creator to itself is refused (it would ask itself forever).
    void SetNext(IZyControlCreator* next);

    // The extension tags in table order.
    static const ZyTagTable& Table();

private:
    IZyControlCreator* next_;
    // Set while the chained creator is asked: a loop of chained creators leads back
    // here and ends with null instead of recursing without end.
    bool asking_;
};
