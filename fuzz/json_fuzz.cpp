// The JSON reader reads the recommended-entry data file.
#include "FuzzInput.h"
#include "ZyJsonEx.h"

namespace {

// Reads every value through handles, the way callers do.
void Walk(ZyJsonEx::Handle handle, int depth) {
    if (depth > ZyJsonEx::Reader::kMaxDepth + 1) __builtin_trap();
    (void)handle.GetString();
    (void)handle.GetInt64();
    (void)handle.IsNull();
    for (ZyJsonEx::MemberPos pos = handle.FirstMember(); pos; pos = handle.NextMember(pos)) {
        CString name = handle.MemberName(pos);
        if (!handle.HasKey(name)) __builtin_trap();
        Walk(handle[name], depth + 1);
    }
    const int size = handle.Size();
    if (handle.GetValue() && handle.GetValue()->Type() == ZyJsonEx::kTypeArray) {
        for (int i = 0; i < size; ++i) Walk(handle[i], depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZyJsonEx::Document doc;
    if (!doc.Parse(FuzzUtf8Text(data, size))) {
        const ZyJsonEx::Error& e = doc.Error;
        if (e.code < 1 || e.code > 10 || e.line < 1 || e.column < 1) __builtin_trap();
        return 0;
    }
    Walk(doc, 0);
    CString compact;
    CString pretty;
    doc.Write(compact, false);
    doc.Write(pretty, true, 4);

    // Lookups that change the tree: inserted nulls, grown arrays, replaced values.
    ZyJsonEx::Handle member = doc[L"k"];
    member[2][L"z"];
    member[L"y"];
    doc[L"k"][L"y"][1];
    Walk(doc, 0);
    return 0;
}
