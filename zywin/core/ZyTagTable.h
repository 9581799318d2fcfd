#pragma once
// An ordered table from tag to the function that makes a new element of that tag. The
// dialogs' built-in factory and the extension control creator are such tables, so a
// control is added to either with one line:
//
//   {"text", ZyTagTable::New<CZyStatic>},
//   {"linearlayout", ZyTagTable::NewWithCreator<ZyWin::ZyLinearLayout>},
//   {"realwnd", ZyTagTable::New<CZyRealWnd>, ZyTagTable::ShowReal<CZyRealWnd>},
//
// Tags are compared exactly (case-sensitive) in table order.
#include <string>
#include <vector>

class CZyWindow;
class IZyControlCreator;

class ZyTagTable {
public:
    // Makes the element; containers that build children by tag get the creator.
    using CreateFn = CZyWindow* (*)(IZyControlCreator* creator);
    // Shows or hides the real window an element of this tag hosts.
    using ShowRealWindowFn = void (*)(CZyWindow* element, bool show);
    struct Entry {
        const char* tag;
        CreateFn create;
        ShowRealWindowFn showRealWindow;
    };

    // Appends the entry; a tag already present keeps its first entry (false).
    bool Add(const char* tag, CreateFn create, ShowRealWindowFn showRealWindow = nullptr);
    bool Add(const Entry& entry) { return Add(entry.tag, entry.create, entry.showRealWindow); }
    template <size_t N>
    void AddAll(const Entry (&entries)[N]) {
        for (const Entry& e : entries) Add(e);
    }

    bool Contains(const char* tag) const { return Find(tag) != nullptr; }
    // A new element for the tag, or null when the table lacks it.
    CZyWindow* Create(const char* tag, IZyControlCreator* creator) const;
    // The real-window operation of the element's class (its class name is its tag);
    // false when that class has none.
    bool ShowRealWindow(CZyWindow* element, bool show) const;
    // The tags in table order.
    std::vector<std::string> Tags() const;

    template <class T>
    static CZyWindow* New(IZyControlCreator*) {
        return new T;
    }
    template <class T>
    static CZyWindow* NewWithCreator(IZyControlCreator* creator) {
        T* element = new T;
        element->SetControlCreator(creator);
        return element;
    }
    template <class T>
    static void ShowReal(CZyWindow* element, bool show) {
        // Checked: another class could answer the same class name.
        if (T* typed = dynamic_cast<T*>(element)) typed->ShowRealWindow(show);
    }

private:
    struct Item {
        std::string tag;
        CreateFn create;
        ShowRealWindowFn showRealWindow;
    };
    const Item* Find(const char* tag) const;

    std::vector<Item> items_;
};
