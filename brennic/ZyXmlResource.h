#pragma once
// A short-lived holder of one parsed layout resource (type "xml"): either empty or a
// well-formed document, never a half-parsed one.
#include <windows.h>

#include <memory>

#include "CStringA.h"

class TiXmlDocument;
class TiXmlElement;

class ZyXmlResource {
public:
    ZyXmlResource();
    ~ZyXmlResource();
    ZyXmlResource(const ZyXmlResource&) = delete;
    ZyXmlResource& operator=(const ZyXmlResource&) = delete;

    // Empties the holder, then loads and parses the resource; false when it is missing,
    // empty or does not parse (the error text tells which).
    bool Load(UINT resourceId);
    TiXmlDocument* GetDocument() const { return document_.get(); }
    // The root element, or null.
    const TiXmlElement* GetRoot() const;
    const CStringA& GetError() const { return error_; }

private:
    std::unique_ptr<TiXmlDocument> document_;
    CStringA error_;
};
