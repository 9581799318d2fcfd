/*
 * Builds the shared tag table on first use, with "dlg" registered before anyone can get it.
 */
#include "zywin/core/ZyTagFactory.h"

#include "zywin/core/CZyDialog.h"

ZyTagTable& ZyTagFactory::Instance() {
    static ZyTagTable* table = [] {
        ZyTagTable* t = new ZyTagTable;
        t->Add("dlg", ZyTagTable::NewWithCreator<CZyDialog>);
        return t;
    }();
    return *table;
}
