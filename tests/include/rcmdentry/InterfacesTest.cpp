// The interfaces as a page-module DLL sees them: plain tables of operations in a fixed
// order (no destructor slots), and the reference counts across them.
#include <gtest/gtest.h>

#include "RcmdTestFiles.h"
#include "rcmdentry/StringValue.h"

using namespace opt_rcmdentry;

namespace {

// A member function as a caller in another module calls it: on i686 the object travels
// in ECX (thiscall), on x86_64 as the first argument.
#if defined(__i386__)
#define QV_MEMBER_CALL __attribute__((thiscall))
#else
#define QV_MEMBER_CALL
#endif

// What a DLL compiled against the published slot order calls.
struct MgrTable {
    // The order of the members is the contract: each one stands for the slot at its position. Here
    // the reserved operation comes first, while in the two tables below release and addRef come
    // before it.
    int (QV_MEMBER_CALL *reserved)(void*);
    int (QV_MEMBER_CALL *release)(void*);
    int (QV_MEMBER_CALL *addRef)(void*);
    void (QV_MEMBER_CALL *initialize)(void*, const wchar_t*);
    void (QV_MEMBER_CALL *uninitialize)(void*);
    int (QV_MEMBER_CALL *getEntrys)(void*, const wchar_t*, IRcmdEntryItemCfg**, int);
    int (QV_MEMBER_CALL *getEntryCount)(void*, const wchar_t*);
    void (QV_MEMBER_CALL *setContextInt64)(void*, const wchar_t*, long long);
    void (QV_MEMBER_CALL *setContextValue)(void*, const wchar_t*, const wchar_t*);
    void (QV_MEMBER_CALL *clearContext)(void*);
    void (QV_MEMBER_CALL *removeContextValue)(void*, const wchar_t*);
};
struct ItemTable {
    int (QV_MEMBER_CALL *release)(void*);
    int (QV_MEMBER_CALL *addRef)(void*);
    int (QV_MEMBER_CALL *reserved)(void*);
    bool (QV_MEMBER_CALL *execute)(void*);
    bool (QV_MEMBER_CALL *checkConditions)(void*);
    const wchar_t* (QV_MEMBER_CALL *getId)(void*);
    bool (QV_MEMBER_CALL *isId)(void*, const wchar_t*);
    IStringValue* (QV_MEMBER_CALL *getText)(void*, const wchar_t*);
};
struct StringTable {
    int (QV_MEMBER_CALL *release)(void*);
    int (QV_MEMBER_CALL *addRef)(void*);
    int (QV_MEMBER_CALL *reserved)(void*);
    const wchar_t* (QV_MEMBER_CALL *getText)(void*);
    void (QV_MEMBER_CALL *setText)(void*, const wchar_t*);
};

// A polymorphic object starts with the pointer to its table of operations, so the object's address
// is read as a pointer to that pointer. It has to be the interface pointer itself, since any other
// address within the object would give a wrong table.
template <class Table>
const Table& TableOf(void* object) {
    return **static_cast<Table**>(object);
}

// The text of "Alpha" needs the context value "n", and the condition of "beta" asks for a
// remaining percentage below 0. The scene writes "alpha" in lower case, so finding the entry also
// shows that ids are matched without regard to case.
const char kConfig[] =
    "{\"entrys\":[{\"id\":\"Alpha\",\"text_list\":{\"t\":[{\"context\":\"n=%s\",\"replace_hold_value\":"
    "{\"type\":\"memory_built_in_value\",\"value_name\":\"n\"}}]}},"
    "{\"id\":\"beta\",\"text_list\":{\"t\":[{\"context\":\"b\"}]},\"conditions\":[{\"type\":"
    "\"sysdisk_remain_percent\",\"op\":\"<\",\"base_value\":0}]}],"
    "\"scenes\":{\"s\":[\"alpha\",\"beta\"]}}";

}  // namespace

TEST(RcmdInterfaces, EveryOperationSitsInItsSlot) {
    RcmdFolder folder;
    const std::wstring path = folder.File(L"cfg.dat");
    ASSERT_TRUE(WriteScrambledFile(path, folder.Expand(kConfig)));

    // A new manager starts with one reference, owned by the caller. The pair below goes to 2 and
    // back to 1, which leaves that reference for the last line of the test.
    IRcmdEntryCfgMgr* manager = CreateRcmdEntryCfgMgr();
    const MgrTable& m = TableOf<MgrTable>(manager);
    EXPECT_EQ(1, m.reserved(manager));
    EXPECT_EQ(2, m.addRef(manager));
    EXPECT_EQ(1, m.release(manager));
    m.initialize(manager, path.c_str());
    // The scene names two entries, but the count leaves out those whose conditions fail, so 2
    // becomes 1.
    EXPECT_EQ(1, m.getEntryCount(manager, L"s"));  // beta's condition never holds
    m.setContextInt64(manager, L"n", -5);

    // The array has room for two, and the return value tells how many were filled. Each returned
    // entry carries a reference for the caller, who has to release it.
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
    // A text list the entry does not have gives null, not an empty string object.
    EXPECT_EQ(nullptr, e.getText(entry, L"other"));

    // The returned string object belongs to the caller with a count of one, which is why the three
    // calls at the end of this block go 2, 1, 0.
    IStringValue* text = e.getText(entry, L"t");
    ASSERT_NE(nullptr, text);
    const StringTable& s = TableOf<StringTable>(text);
    // The number set as -5 arrives in the "%s" of the text as its decimal digits with the sign.
    EXPECT_STREQ(L"n=-5", s.getText(text));
    EXPECT_EQ(1, s.reserved(text));
    s.setText(text, L"changed");
    EXPECT_STREQ(L"changed", s.getText(text));
    // A null text is accepted and leaves an empty string, so getText still returns a readable
    // pointer.
    s.setText(text, nullptr);
    EXPECT_STREQ(L"", s.getText(text));
    EXPECT_EQ(2, s.addRef(text));
    EXPECT_EQ(1, s.release(text));
    EXPECT_EQ(0, s.release(text));

    // The text is composed anew on each getText call, so the same entry follows the context
    // without being loaded again: first "n=7", then no text once the value is gone.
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
    // Uninitialize gives up the manager's reference to the entry, so the count falls from 2 to 1
    // and the caller's release below brings it to 0. The manager object itself stays usable until
    // its own last release.
    m.uninitialize(manager);
    EXPECT_EQ(0, m.getEntryCount(manager, L"s"));
    EXPECT_EQ(0, e.release(entry));
    EXPECT_EQ(0, m.release(manager));
}

TEST(RcmdInterfaces, EntriesOutliveUninitializeUntilReleased) {
    RcmdFolder folder;
    // The cast reaches GetSceneEntrys and IsLoaded, which are not among the operations of the
    // interface table.
    RcmdEntryCfgMgr* manager = static_cast<RcmdEntryCfgMgr*>(CreateRcmdEntryCfgMgr());
    folder.Load(*manager, kConfig);
    manager->SetContextValue(L"n", L"1");

    IRcmdEntryItemCfg* handedOut[1] = {};
    ASSERT_EQ(1, manager->GetEntrys(L"s", handedOut, 1));
    // From here the entry has three holders: the manager, the array filled by GetEntrys and this
    // list. Uninitialize removes the first, and the other two are let go one by one at the end.
    RcmdEntryCfgMgr::EntryList held = manager->GetSceneEntrys(L"s");
    ASSERT_EQ(1u, held.size());

    manager->Uninitialize();
    EXPECT_FALSE(manager->IsLoaded());
    // Both holders still reach a live entry; the context is gone with Uninitialize.
    EXPECT_STREQ(L"Alpha", handedOut[0]->GetId());
    EXPECT_STREQ(L"Alpha", held[0]->GetId());
    EXPECT_EQ(nullptr, handedOut[0]->GetText(L"t"));
    // The entry still reads its values from this manager, so a value set after Uninitialize shows
    // up in its text. The manager therefore has to live longer than the last GetText call, and it
    // is released last.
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
    // The object begins with the reference of whoever created it. Nothing here deletes it
    // directly: the release that returns 0 is the last use of the pointer, and the text is read
    // while one reference remains.
    StringValue* value = new StringValue(L"x");
    EXPECT_EQ(2, value->AddRef());
    EXPECT_EQ(1, value->Release());
    EXPECT_STREQ(L"x", value->GetText());
    EXPECT_EQ(0, value->Release());
}
