#pragma once
// The quit guide: when the main window closes, offers at most one recommended entry of
// the scene "quit_guide_pops" (entries of the active page first, then the others) in a
// pop-up, runs the entry's action when the user takes it, and reports every pop-up to
// the reporting client (tables 131 shown, 133 not shown).
#include <windows.h>

#include "CString.h"
#include "rcmdentry/RcmdEntryCfgMgr.h"

class QuitGuidePop;

class QuitGuideAction {
public:
    // CheckAction results.
    enum {
        kNoEntry = -1,       // no entry gave a pop-up: close
        kNoPop = 0,          // an entry decided against one, or the pop-up ended without a button: close
        kTookAction = 1,     // action button: the entry's action ran; stay open
        kQuit = 2,           // quit button: close
        kClosedPop = 3,      // close button: stay open
    };

    QuitGuideAction();
    virtual ~QuitGuideAction();
    QuitGuideAction(const QuitGuideAction&) = delete;
    QuitGuideAction& operator=(const QuitGuideAction&) = delete;

    // The recommended-entry manager; the main window initialises it with ConfigPath().
    opt_rcmdentry::RcmdEntryCfgMgr& GetCfgMgr() { return *manager_; }
    // "<program directory>data\asrecommend\quit_guide.dat".
    static CString ConfigPath();

    // The pop-up decision for the active page (page-module id); see the result codes.
    int CheckAction(const CString& pageId);
    // The window every pop-up is shown over and disables: the main window.
    void SetOwner(HWND owner) { owner_ = owner; }

    // A report value as num1: a decimal, or "a/b" as the quotient when b is not 0.
    static int _FormatReportValue(const CString& text);

protected:
    // Shows the pop-up (tests replace the window).
    virtual int RunPop(QuitGuidePop& pop);

private:
    using EntryList = opt_rcmdentry::RcmdEntryCfgMgr::EntryList;

    int _CheckCurPage(const CString& pageId);
    bool _GetCfgItem(const CString& pageId, EntryList& out);
    int _CheckShowPop(const CString& pageId, opt_rcmdentry::RcmdEntryItemCfg* entry);
    int _GetReportSceneId(const CString& pageId);
    EntryList SceneEntries();
    static bool BelongsTo(opt_rcmdentry::RcmdEntryItemCfg& entry, const CString& pageId);
    static bool PassesWordRule(const CString& title);
    void ReportShown(const CString& popName, int click, int num1, int num2);
    void ReportNotShown(const CString& popName, int num2);

    opt_rcmdentry::RcmdEntryCfgMgr* manager_;  // one reference
    HWND owner_ = nullptr;
};
