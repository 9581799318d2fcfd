#pragma once
// Makes the objects of an entry from the "type" text of their JSON objects, and the
// loaders that the entry, its text items and its action share.
#include <vector>

#include "CString.h"
#include "ZyJsonEx.h"
#include "rcmdentry/ConditionBase.h"
#include "rcmdentry/ExecuteActionBase.h"
#include "rcmdentry/TextReplaceHoldValueBase.h"
#include "zywin/core/ZySharePtr.h"

namespace opt_rcmdentry {

using ConditionPtr = ZySharePtr<ConditionBase>;
using ConditionList = std::vector<ConditionPtr>;

// Each gives an empty pointer for a type it does not know.
ZySharePtr<TextReplaceHoldValueBase> CreateTextReplaceHoldValue(const CString& type);
ZySharePtr<ConditionBase> CreateCondition(const CString& type);
ZySharePtr<ExecuteActionBase> CreateExecuteAction(const CString& type);

// The place-holder of an object's "type", given the context and loaded from the
// object; empty when the type is unknown or the load fails.
ZySharePtr<TextReplaceHoldValueBase> LoadTextReplaceHoldValue(ZyJsonEx::Handle object,
                                                             IRcmdEntryContext* context);

// A "conditions" member: missing or null is none; an array must load whole.
// False for any other value or when one element fails.
bool LoadConditionList(ZyJsonEx::Handle conditions, IRcmdEntryContext* context, ConditionList& out);

// True when every condition holds now; stops at the first that does not.
bool CheckConditionList(const ConditionList& conditions);

}  // namespace opt_rcmdentry
