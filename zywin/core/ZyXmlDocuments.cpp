/*
 * The resource overload gathers the texts and passes them to the list overload, which parses them
 * one by one and calls the visitor before moving on.
 */
#include "zywin/core/ZyXmlDocuments.h"

#include <tinyxml.h>

#include <cstring>

#include "Log.h"
#include "zywin/core/ZyResManager.h"
#include "zywin/core/ZyXmlText.h"

bool ZyXmlDocuments::Visit(UINT resourceId, const char* rootName, const RootVisitor& visit) {
    std::vector<CStringA> documents;
    ZyResManager::Instance().LoadXmlFromAllSources(resourceId, documents);
    if (documents.empty()) LOG_WARNING << L"no xml resource " << resourceId;
    return Visit(documents, rootName, visit);
}

bool ZyXmlDocuments::Visit(const std::vector<CStringA>& documents, const char* rootName,
                           const RootVisitor& visit) {
    for (const CStringA& text : documents) {
        // Lives for one pass of the loop, so the visitor must not keep the root or pointers into
        // it.
        TiXmlDocument document;
        ZyXmlText::Parse(document, text.GetString());
        if (document.Error()) {
            LOG_WARNING << L"xml parse error " << document.ErrorDesc() << L" at row " << document.ErrorRow()
                        << L" column " << document.ErrorCol();
            continue;
        }
        const TiXmlElement* root = document.RootElement();
        // The name must match exactly, case included.
        if (root && std::strcmp(root->Value(), rootName) == 0) visit(*root);
        else LOG_WARNING << L"xml document without root " << rootName;
    }
    // Still true when every document was skipped: it says texts were found, not that any was
    // visited.
    return !documents.empty();
}
