/*
 * Maps "type" texts to place-holders, conditions and actions, and loads what it makes. A new
 * object gets its context before Load runs, and callers receive either a fully loaded object or
 * none. A new type needs a branch in the matching Create function.
 */
#include "rcmdentry/RcmdFactories.h"

#include "rcmdentry/InIFileCondition.h"
#include "rcmdentry/IniTextReplaceHoldValue.h"
#include "rcmdentry/JsonRead.h"
#include "rcmdentry/MemoryReplaceHoldValue.h"
#include "rcmdentry/RunExeExecuteAction.h"
#include "rcmdentry/SysDiskRemainPercentConditon.h"

namespace opt_rcmdentry {

ZySharePtr<TextReplaceHoldValueBase> CreateTextReplaceHoldValue(const CString& type) {
    // This type must match exactly while the memory type ignores case: "INI_FILE" gives no
    // place-holder, though CreateCondition accepts it.
    if (type == L"ini_file") return ZySharePtr<TextReplaceHoldValueBase>(new IniTextReplaceHoldValue);
    if (type.CompareNoCase(L"memory_built_in_value") == 0)
        return ZySharePtr<TextReplaceHoldValueBase>(new MemoryReplaceHoldValue);
    return ZySharePtr<TextReplaceHoldValueBase>();
}

ZySharePtr<ConditionBase> CreateCondition(const CString& type) {
    if (type.CompareNoCase(L"sysdisk_remain_percent") == 0)
        return ZySharePtr<ConditionBase>(new SysDiskRemainPercentConditon);
    if (type.CompareNoCase(L"ini_file") == 0) return ZySharePtr<ConditionBase>(new InIFileCondition);
    return ZySharePtr<ConditionBase>();
}

ZySharePtr<ExecuteActionBase> CreateExecuteAction(const CString& type) {
    if (type == L"run_exe") return ZySharePtr<ExecuteActionBase>(new RunExeExecuteAction);
    return ZySharePtr<ExecuteActionBase>();
}

ZySharePtr<TextReplaceHoldValueBase> LoadTextReplaceHoldValue(ZyJsonEx::Handle object,
                                                             IRcmdEntryContext* context) {
    ZySharePtr<TextReplaceHoldValueBase> hold = CreateTextReplaceHoldValue(JsonString(object, L"type"));
    // An unknown type returns the empty pointer, which makes the text item fail to load.
    if (!hold) return hold;
    hold->SetContext(context);
    // Drops the object that failed, so the caller's test for an empty pointer covers both
    // failures.
    if (!hold->Load(object)) hold.Release();
    return hold;
}

bool LoadConditionList(ZyJsonEx::Handle conditions, IRcmdEntryContext* context, ConditionList& out) {
    out.clear();
    if (conditions.IsNull()) return true;
    if (!IsJsonArray(conditions)) return false;
    // Filled separately and swapped in at the end: if the second of three conditions fails, the
    // caller's list stays empty rather than holding the first alone.
    ConditionList loaded;
    const int count = static_cast<int>(conditions.Size());
    for (int i = 0; i < count; ++i) {
        ZyJsonEx::Handle element = conditions[i];
        if (!IsJsonObject(element)) return false;
        ConditionPtr condition = CreateCondition(JsonString(element, L"type"));
        // An unknown type fails the load; skipping it would offer the entry or text without a
        // condition it asked for.
        if (!condition) return false;
        condition->SetContext(context);
        if (!condition->Load(element)) return false;
        loaded.push_back(condition);
    }
    out.swap(loaded);
    return true;
}

bool CheckConditionList(const ConditionList& conditions) {
    for (const ConditionPtr& condition : conditions)
        if (!condition->Check()) return false;
    // An empty list ends here, so something without conditions is always allowed.
    return true;
}

}  // namespace opt_rcmdentry
