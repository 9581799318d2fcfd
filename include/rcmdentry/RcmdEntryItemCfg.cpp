/*
 * Loads one entry from its JSON object and answers for its texts, conditions and action. An id and
 * at least one text list are required, conditions may be absent, and an unusable action does not
 * reject the entry. Texts are composed and conditions checked at the time of the call, not at
 * load.
 */
#include "rcmdentry/RcmdEntryItemCfg.h"

#include "rcmdentry/JsonRead.h"

namespace opt_rcmdentry {

int RcmdEntryItemCfg::Release() { return cf::taskmgr::RefImpl::Release(); }

int RcmdEntryItemCfg::AddRef() { return cf::taskmgr::RefImpl::AddRef(); }

bool RcmdEntryItemCfg::Execute() { return action_ ? action_->Execute() : false; }

bool RcmdEntryItemCfg::CheckConditions() { return CheckConditionList(conditions_); }

bool RcmdEntryItemCfg::IsId(const wchar_t* id) {
    // An empty id matches nothing; otherwise case is ignored, so "Clean" finds "CLEAN".
    if (!id || !*id) return false;
    return id_.CompareNoCase(id) == 0;
}

IStringValue* RcmdEntryItemCfg::GetText(const wchar_t* name) {
    if (!name) return nullptr;
    for (const ZySharePtr<RcmdTextList>& list : textLists_)
        if (list->Name() == name) return list->ComposeText();
    return nullptr;
}

CString RcmdEntryItemCfg::GetTextString(const wchar_t* name) {
    IStringValue* text = GetText(name);
    if (!text) return CString();
    // The text is copied before the release, which may delete the object that owns the characters.
    CString result = text->GetText();
    text->Release();
    return result;
}

bool RcmdEntryItemCfg::Load(ZyJsonEx::Handle object) {
    if (!IsJsonObject(object)) return false;
    id_ = JsonString(object, L"id");
    if (id_.IsEmpty()) return false;
    if (!LoadTextList(object[L"text_list"])) return false;
    LoadAction(object[L"action"]);
    return LoadConditionList(object[L"conditions"], GetContext(), conditions_);
}

bool RcmdEntryItemCfg::LoadTextList(ZyJsonEx::Handle textList) {
    textLists_.clear();
    if (!IsJsonObject(textList)) return false;
    // Members come in ascending name order, so an empty name comes first.
    for (auto member = textList.FirstMember(); member; member = textList.NextMember(member)) {
        const CString name = textList.MemberName(member);
        // Stopping at the first member leaves no lists, so the entry is rejected.
        if (name.IsEmpty()) break;
        ZySharePtr<RcmdTextList> list(new RcmdTextList(GetContext(), name));
        if (!list->Load(textList[static_cast<const wchar_t*>(name)])) {
            // One bad list rejects the entry, so the lists loaded before it are dropped too.
            textLists_.clear();
            return false;
        }
        textLists_.push_back(list);
    }
    return !textLists_.empty();
}

void RcmdEntryItemCfg::LoadAction(ZyJsonEx::Handle action) {
    // A bad action is dropped; the entry stays valid without one.
    if (!IsJsonObject(action)) return;
    ZySharePtr<ExecuteActionBase> made = CreateExecuteAction(JsonString(action, L"type"));
    if (!made) return;
    made->SetContext(GetContext());
    // Stored after a successful load, so Execute answers false for a dropped action instead of
    // running a half-loaded one.
    if (made->Load(action)) action_ = made;
}

}  // namespace opt_rcmdentry
