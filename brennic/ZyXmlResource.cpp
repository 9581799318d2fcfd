/*
 * Loads an XML resource as text, parses it and keeps the document; a new Load frees the previous
 * one first, so elements taken from it must not be used afterwards.
 */
#include "brennic/ZyXmlResource.h"

#include <tinyxml.h>

#include "zywin/core/ZyResManager.h"
#include "zywin/core/ZyXmlText.h"

ZyXmlResource::ZyXmlResource() {}

// Defined here, where TiXmlDocument is a complete type, because destroying the unique_ptr needs
// it.
ZyXmlResource::~ZyXmlResource() {}

bool ZyXmlResource::Load(UINT resourceId) {
    document_.reset();
    error_.Empty();
    CStringA text;
    if (!ZyResManager::Instance().LoadResourceData(resourceId, L"xml", text) || text.IsEmpty()) {
        error_ = "resource missing";
        return false;
    }
    std::unique_ptr<TiXmlDocument> document(new TiXmlDocument());
    ZyXmlText::Parse(*document, text.GetString());
    if (document->Error()) {
        error_ = document->ErrorDesc();
        return false;
    }
    document_ = std::move(document);
    return true;
}

const TiXmlElement* ZyXmlResource::GetRoot() const { return document_ ? document_->RootElement() : nullptr; }
