// The interfaces as a page-module DLL sees them: plain tables of operations in a fixed
// order (no destructor slots), and the reference counts across them.
#include <gtest/gtest.h>

#include "RcmdTestFiles.h"
#include "rcmdentry/StringValue.h"

using namespace opt_rcmdentry;

namespace {

// What a DLL compiled against the published slot order calls.
struct MgrTable {
    int (*reserved)(void*);
    int (*release)(void*);
    int (*addRef)(void*);
    void (*initialize)(void*, const wchar_t*);
    void (*uninitialize)(void*);
    int (*getEntrys)(void*, const wchar_t*, IRcmdEntryItemCfg**, int);
    int (*getEntryCount)(void*, const wchar_t*);
    void (*setContextInt64)(void*, const wchar_t*, long long);
    void (*setContextValue)(void*, const wchar_t*, const wchar_t*);
    void (*clearContext)(void*);
    void (*removeContextValue)(void*, const wchar_t*);
};
struct ItemTable {
    int (*release)(void*);
    int (*addRef)(void*);
    int (*reserved)(void*);
    bool (*execute)(void*);
    bool (*checkConditions)(void*);
    const wchar_t* (*getId)(void*);
    bool (*isId)(void*, const wchar_t*);
    IStringValue* (*getText)(void*, const wchar_t*);
};
struct StringTable {
    int (*release)(void*);
    int (*addRef)(void*);
    int (*reserved)(void*);
    const wchar_t* (*getText)(void*);
    void (*setText)(void*, const wchar_t*);
};

template <class Table>
const Table& TableOf(void* object) {
    return **static_cast<Table**>(object);
}

const char kConfig[] =
    "{\"entrys\":[{\"id\":\"Alpha\",\"text_list\":{\"t\":[{\"context\":\"n=%s\",\"replace_hold_value\":"
    "{\"type\":\"memory_built_in_value\",\"value_name\":\"n\"}}]}},"
    "{\"id\":\"beta\",\"text_list\":{\"t\":[{\"context\":\"b\"}]},\"conditions\":[{\"type\":"
    "\"sysdisk_remain_percent\",\"op\":\"<\",\"base_value\":0}]}],"
    "\"scenes\":{\"s\":[\"alpha\",\"beta\"]}}";

}  // namespace

// Run on x86_64, where a member function takes its object as the first argument.
TEST(RcmdInterfaces, EveryOperationSitsInItsSlot) {
    RcmdFolder folder;
    const std::wstring path = folder.File(L"cfg.dat");
    ASSERT_TRUE(WriteScrambledFile(path, folder.Expand(kConfig)));

    IRcmdEntryCfgMgr* manager = CreateRcmdEntryCfgMgr();
    const MgrTable& m = TableOf<MgrTable>(manager);
    EXPECT_EQ(1, m.reserved(manager));
    EXPECT_EQ(2, m.addRef(manager));
    EXPECT_EQ(1, m.release(manager));
    m.initialize(manager, path.c_str());
    EXPECT_EQ(1, m.getEntryCount(manager, L"s"));  // beta's condition never holds
    m.setContextInt64(manager, L"n", -5);

    IRcmdEntryItemCfg* entries[2] = {};
    ASSERT_EQ(1, m.getEntrys(manager, L"s", entries, 2));
    void* entry = entries[0];
    const ItemTable& e = TableOf<ItemTable>(entry);
    EXPECT_EQ(1, e.reserved(entry));
    EXPECT_STREQ(L"Alpha", e.getId(entry));
    EXPECT_TRUE(e.isId(entry, L"ALPHA"));
    EXPECT_FALSE(e.isId(entry, L""));
    EXPECT_FALSE(e.isId(entry, nullptr));
    EXPECT_TRUE(e.checkConditions(entry));
    EXPECT_FALSE(e.execute(entry));  // no action
    EXPECT_EQ(nullptr, e.getText(entry, L"other"));

    IStringValue* text = e.getText(entry, L"t");
    ASSERT_NE(nullptr, text);
    const StringTable& s = TableOf<StringTable>(text);
    EXPECT_STREQ(L"n=-5", s.getText(text));
    EXPECT_EQ(1, s.reserved(text));
    s.setText(text, L"changed");
    EXPECT_STREQ(L"changed", s.getText(text));
    s.setText(text, nullptr);
    EXPECT_STREQ(L"", s.getText(text));
    EXPECT_EQ(2, s.addRef(text));
    EXPECT_EQ(1, s.release(text));
    EXPECT_EQ(0, s.release(text));

    m.setContextValue(manager, L"n", L"7");
    text = e.getText(entry, L"t");
    EXPECT_STREQ(L"n=7", text->GetText());
    text->Release();
    m.removeContextValue(manager, L"n");
    EXPECT_EQ(nullptr, e.getText(entry, L"t"));  // a missing value gives no text
    m.setContextValue(manager, L"n", L"8");
    m.clearContext(manager);
    EXPECT_EQ(nullptr, e.getText(entry, L"t"));

    EXPECT_EQ(3, e.addRef(entry));  // manager, caller, this
    EXPECT_EQ(2, e.release(entry));
    m.uninitialize(manager);
    EXPECT_EQ(0, m.getEntryCount(manager, L"s"));
    EXPECT_EQ(0, e.release(entry));
    EXPECT_EQ(0, m.release(manager));
}

TEST(RcmdInterfaces, EntriesOutliveUninitializeUntilReleased) {
    RcmdFolder folder;
    RcmdEntryCfgMgr* manager = static_cast<RcmdEntryCfgMgr*>(CreateRcmdEntryCfgMgr());
    folder.Load(*manager, kConfig);
    manager->SetContextValue(L"n", L"1");

    IRcmdEntryItemCfg* handedOut[1] = {};
    ASSERT_EQ(1, manager->GetEntrys(L"s", handedOut, 1));
    RcmdEntryCfgMgr::EntryList held = manager->GetSceneEntrys(L"s");
    ASSERT_EQ(1u, held.size());

    manager->Uninitialize();
    EXPECT_FALSE(manager->IsLoaded());
    // Both holders still reach a live entry; the context is gone with Uninitialize.
    EXPECT_STREQ(L"Alpha", handedOut[0]->GetId());
    EXPECT_STREQ(L"Alpha", held[0]->GetId());
    EXPECT_EQ(nullptr, handedOut[0]->GetText(L"t"));
    manager->SetContextValue(L"n", L"2");
    IStringValue* text = handedOut[0]->GetText(L"t");
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ(L"n=2", text->GetText());
    text->Release();

    EXPECT_EQ(1, handedOut[0]->Release());  // the list still holds one
    held.clear();                            // its release deletes the entry
    EXPECT_EQ(0, manager->Release());
}

TEST(RcmdInterfaces, StringValueCountsFromOne) {
    StringValue* value = new StringValue(L"x");
    EXPECT_EQ(2, value->AddRef());
    EXPECT_EQ(1, value->Release());
    EXPECT_STREQ(L"x", value->GetText());
    EXPECT_EQ(0, value->Release());
}
