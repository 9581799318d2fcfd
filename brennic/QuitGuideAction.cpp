/*
 * Walks the configured entries of one scene until one gives a result other than kNoEntry, and
 * hands that result to the caller. CheckAction tries the entries of the given page first, then
 * those of other pages. Both passes go through _CheckShowPop, which builds the pop-up, runs it,
 * reports the outcome and carries out the entry's action when the result is kTookAction. The entry
 * list is asked of the manager again in each pass and for each report.
 */
#include "brennic/QuitGuideAction.h"

#include <stdlib.h>


#include "Log.h"
#include "PathHelpers.h"
#include "WinVersion.h"
#include "brennic/KTelvoNoZorfFileWrap.h"
#include "brennic/QuitGuidePop.h"
#include "brennic/TelvoTable.h"

namespace {

const wchar_t kScene[] = L"quit_guide_pops";
const wchar_t kConfigFile[] = L"asrecommend\\quit_guide.dat";
const int kEntryWithWordRule = 2001;
// Entry 2001 is offered only when its title names one of these after its first character.
const wchar_t* const kEntry2001Words[] = {L"垃圾", L"弹窗", L"捆绑", L"隐私"};

// Report field values fixed for the quit guide's pop-up.
const int kPopStyle = 0;
const int kScenePopup = 3;
const int kShowRecordVersion = 1;

}  // namespace

QuitGuideAction::QuitGuideAction() : manager_(new opt_rcmdentry::RcmdEntryCfgMgr()) {}

QuitGuideAction::~QuitGuideAction() {
    // Has to come before Release, which may destroy the manager.
    manager_->Uninitialize();
    manager_->Release();
}

CString QuitGuideAction::ConfigPath() {
    CString relative;
    relative.Format(L"data\\%s", kConfigFile);
    // Joined without a separator, so GetExeDir has to end in a backslash.
    return GetExeDir() + relative;
}

int QuitGuideAction::RunPop(QuitGuidePop& pop) { return pop.Show(); }

QuitGuideAction::EntryList QuitGuideAction::SceneEntries() { return manager_->GetSceneEntrys(kScene); }

bool QuitGuideAction::BelongsTo(opt_rcmdentry::RcmdEntryItemCfg& entry, const CString& pageId) {
    return entry.GetTextString(L"belong_module_id").CompareNoCase(pageId) == 0;
}

int QuitGuideAction::CheckAction(const CString& pageId) {
    if (pageId.IsEmpty()) {
        LOG_INFO << L"CheckAction, invalid param";
        return kNoEntry;
    }
    int result = _CheckCurPage(pageId);
    if (result != kNoEntry) {
        LOG_INFO << L"hit pop_page:" << pageId;
        return result;
    }
    // Reached when no entry of the page itself settled the matter. Its own entries are skipped so
    // that none is tried twice. The page's id, not the entry's, is passed on, so reports name the
    // page being left.
    for (const auto& entry : SceneEntries()) {
        if (BelongsTo(*entry, pageId)) {
            LOG_INFO << L"is equal cur_page:" << pageId;
            continue;
        }
        result = _CheckShowPop(pageId, entry.Get());
        if (result != kNoEntry) {
            LOG_INFO << L"hit pop_page:" << entry->GetId();
            return result;
        }
    }
    return kNoEntry;
}

int QuitGuideAction::_CheckCurPage(const CString& pageId) {
    EntryList entries;
    if (!_GetCfgItem(pageId, entries)) return kNoEntry;
    for (const auto& entry : entries) {
        const int result = _CheckShowPop(pageId, entry.Get());
        if (result != kNoEntry) {
            LOG_INFO << L"hit curpage pop_page:" << entry->GetId();
            return result;
        }
    }
    return kNoEntry;
}

// Appends to the list without clearing it; true means that at least one entry was added by this
// call.
bool QuitGuideAction::_GetCfgItem(const CString& pageId, EntryList& out) {
    if (pageId.IsEmpty()) {
        LOG_INFO << L"_GetCfgItem, invalid param";
        return false;
    }
    bool any = false;
    for (const auto& entry : SceneEntries()) {
        if (!BelongsTo(*entry, pageId)) continue;
        out.push_back(entry);
        any = true;
    }
    return any;
}

// With the word at index 0, L"垃圾清理" is searched from index 1, finds nothing and fails; L"清理垃圾"
// finds it at index 2 and passes.
bool QuitGuideAction::PassesWordRule(const CString& title) {
    // A word at the very start does not count.
    for (const wchar_t* word : kEntry2001Words)
        if (title.Find(word, 1) > 0) return true;
    return false;
}

// The entry is borrowed: the caller's list must keep it alive until the pop-up has returned and
// Execute is done. Callers move on to their next entry only on kNoEntry, so each return value here
// also decides whether the search continues.
int QuitGuideAction::_CheckShowPop(const CString& pageId, opt_rcmdentry::RcmdEntryItemCfg* entry) {
    if (!entry) {
        LOG_INFO << L"_CheckShowPop, invalid param";
        return kNoEntry;
    }
    const int number = _wtoi(entry->GetId());
    CString title = entry->GetTextString(L"title_text");
    if (title.IsEmpty()) title = entry->GetTextString(L"default_title");
    // Tested after the fallback, so default_title must pass the word rule too when title_text is
    // empty.
    if (number == kEntryWithWordRule && !PassesWordRule(title)) return kNoPop;
    if (title.IsEmpty()) return kNoPop;

    const CString buttonText = entry->GetTextString(L"btntext");
    const CString imageSkin = entry->GetTextString(L"imgskintext");
    // An entry without button text or image is passed over with a log line and no report, and the
    // search goes on.
    if (buttonText.IsEmpty() || imageSkin.IsEmpty()) {
        LOG_INFO << L"strTitle:" << title << L",strBtnText:" << buttonText << L",strImgSkinText:" << imageSkin;
        return kNoEntry;
    }

    const CString popName = entry->GetTextString(L"report_popname");
    QuitGuidePop* pop = new QuitGuidePop(number, title, imageSkin, buttonText);
    pop->SetOwner(owner_);
    const int result = RunPop(*pop);
    if (result == kNoEntry) {
        // kNoEntry from the pop-up counts as not shown; the caller then tries the next entry.
        ReportNotShown(popName, _GetReportSceneId(pageId));
    } else {
        const CString reportValue = entry->GetTextString(L"report_value");
        const int num2 = _GetReportSceneId(pageId);
        ReportShown(popName, result, _FormatReportValue(reportValue), num2);
        // The report goes out before the action starts, so it does not depend on how Execute ends.
        if (result == kTookAction) entry->Execute();
    }
    delete pop;
    return result;
}

// Takes the page's first entry in list order, even when a later one was shown. A page with no
// entry of its own that showed another page's pop-up reports -1.
int QuitGuideAction::_GetReportSceneId(const CString& pageId) {
    for (const auto& entry : SceneEntries())
        if (BelongsTo(*entry, pageId)) return _wtoi(entry->GetTextString(L"report_scene_id"));
    return -1;
}

// Reads a plain number or a quotient, cut toward zero: "50" gives 50 and "50/7" gives 7. A zero or
// missing divisor falls back to the number before the slash, so "50/0" and "50/" both give 50.
int QuitGuideAction::_FormatReportValue(const CString& text) {
    if (text.IsEmpty()) {
        LOG_INFO << L"_FormatReportValue, invalid param";
        return 0;
    }
    int result = _wtoi(text);
    const int slash = text.Find(L'/');
    if (slash < 0) return result;
    const long long dividend = _wtoi64(text.Left(slash));
    const long long divisor = _wtoi64(text.Mid(slash + 1));
    if (divisor == 0) return result;
    // The one quotient that overflows (and traps) is the smallest value by -1.
    const long long quotient = (divisor == -1) ? static_cast<long long>(0ULL - static_cast<unsigned long long>(dividend))
                                               : dividend / divisor;
    // Keeps the low 32 bits of the quotient: "4294967301/1" gives 5.
    return static_cast<int>(static_cast<unsigned int>(static_cast<unsigned long long>(quotient)));
}

// The click field carries the pop-up's result unchanged, num1 the formatted report value and num2
// the scene id. Without a client the record is dropped silently.
void QuitGuideAction::ReportShown(const CString& popName, int click, int num1, int num2) {
    KTelvoNoZorfFileWrap client;
    if (!client.HasClient()) return;
    client.SetTableDescription(TelvoTable::PopShow().Describe());
    client.SetString(L"popname", popName);
    client.SetInt(L"click", click);
    client.SetInt(L"popstyle", kPopStyle);
    client.SetInt(L"num1", num1);
    client.SetInt(L"num2", num2);
    client.SetString(L"softname", L"");
    client.SetInt(L"checkbox", 0);
    client.SetInt(L"scene", kScenePopup);
    client.SetInt(L"ver", kShowRecordVersion);
    client.Send();
}

// Unlike the shown record, this one has no click or num1 field and adds the Windows version as
// ostype.
void QuitGuideAction::ReportNotShown(const CString& popName, int num2) {
    KTelvoNoZorfFileWrap client;
    if (!client.HasClient()) return;
    client.SetTableDescription(TelvoTable::PopNoShow().Describe());
    client.SetString(L"popname", popName);
    client.SetInt(L"popstyle", kPopStyle);
    client.SetString(L"softname", L"");
    client.SetInt(L"scene", kScenePopup);
    client.SetInt(L"nshow", 0);
    client.SetString(L"errormsg", L"");
    client.SetInt(L"ver", kShowRecordVersion);
    client.SetInt(L"num2", num2);
    client.SetInt(L"ostype", GetWinVersion());
    client.Send();
}
