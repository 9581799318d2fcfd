#pragma once
// The objects of one table loaded from XML by name (styles, colour sets), with a
// default object under "". Loading an element whose "name" is already present is
// skipped, so the first definition across documents wins.
#include <tinyxml.h>

#include <map>
#include <memory>
#include <string>

template <class T>
class ZyNamedObjects {
public:
    ZyNamedObjects() { Reset(); }

    // Only the default object is left.
    void Reset() {
        objects_.clear();
        objects_[""].reset(new T());
    }

    // The object of the name, or null.
    T* Find(const char* name) const {
        auto it = objects_.find(name ? name : "");
        return it == objects_.end() ? nullptr : it->second.get();
    }

    // The default object, made again should it be missing.
    T* Default() {
        std::unique_ptr<T>& object = objects_[""];
        if (!object) object.reset(new T());
        return object.get();
    }

    // Every child element of the tag with a "name" not yet present: made, placed in the
    // table and only then loaded, like any later lookup will see it.
    void LoadChildren(const TiXmlElement& parent, const char* tag) {
        for (const TiXmlElement* e = parent.FirstChildElement(tag); e; e = e->NextSiblingElement(tag)) {
            const char* name = e->Attribute("name");
            if (!name || objects_.count(name)) continue;
            T* object = new T();
            objects_[name].reset(object);
            object->Load(e);
        }
    }

private:
    std::map<std::string, std::unique_ptr<T>> objects_;
};
