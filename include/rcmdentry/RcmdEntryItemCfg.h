#pragma once
// One recommended entry: its id, named texts, optional action and conditions.
#include <vector>

#include "CString.h"
#include "cf/taskmgr/RefImpl.h"
#include "rcmdentry/IRcmdEntryItemCfg.h"
#include "rcmdentry/ObjectBase.h"
#include "rcmdentry/RcmdFactories.h"
#include "rcmdentry/RcmdTextList.h"

namespace opt_rcmdentry {

class RcmdEntryItemCfg : public IRcmdEntryItemCfg, public cf::taskmgr::RefImpl, public ObjectBase {
public:
    explicit RcmdEntryItemCfg(IRcmdEntryContext* context) : ObjectBase(context) {}

    int Release() override;
    int AddRef() override;
    int Reserved() override { return 1; }
    bool Execute() override;
    bool CheckConditions() override;
    const wchar_t* GetId() override { return id_; }
    bool IsId(const wchar_t* id) override;
    IStringValue* GetText(const wchar_t* name) override;

    // Loads one element of "entrys"; false when the entry is invalid.
    bool Load(ZyJsonEx::Handle object);
    // The text of GetText, or "" when there is none.
    CString GetTextString(const wchar_t* name);
    bool HasAction() const { return static_cast<bool>(action_); }

private:
    bool LoadTextList(ZyJsonEx::Handle textList);
    void LoadAction(ZyJsonEx::Handle action);

    CString id_;
    std::vector<ZySharePtr<RcmdTextList>> textLists_;
    ZySharePtr<ExecuteActionBase> action_;
    ConditionList conditions_;
};

}  // namespace opt_rcmdentry
