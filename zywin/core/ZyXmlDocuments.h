#pragma once
// Walks the XML documents of one resource id gathered from every resource source (the
// skin DLL's first): each is parsed as UTF-8 on its own, a document with a parse error
// is logged and skipped, and the root of each document with the expected name is
// handed to the visitor in source order.
#include <windows.h>

#include <functional>
#include <vector>

#include "CStringA.h"

class TiXmlElement;

class ZyXmlDocuments {
public:
    using RootVisitor = std::function<void(const TiXmlElement& root)>;

    // The documents of the resource id from all sources; true when any was found.
    static bool Visit(UINT resourceId, const char* rootName, const RootVisitor& visit);
    // The same over documents in hand; true when the list is not empty.
    static bool Visit(const std::vector<CStringA>& documents, const char* rootName,
                      const RootVisitor& visit);
};
