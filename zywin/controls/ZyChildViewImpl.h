#pragma once
// A one-operation base of container controls that may hand out a view of a child; the
// owner-event dialogs have none to give.
template <class T>
class ZyChildViewImpl {
public:
    virtual void* GetChildView(int index) {
        static_cast<void>(index);
        return nullptr;
    }

protected:
    ~ZyChildViewImpl() {}
};
