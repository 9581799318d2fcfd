#pragma once
// One access to the state file "data\asrecord.dat", which the shell shares with other
// programs of the suite. The state-file lock is held for the whole access (load, change,
// save), so no other program's values are lost between our load and our save; without
// the lock the file is neither read nor written (the skipped access is logged).
#include "CString.h"
#include "KIniWrapEx.h"
#include "brennic/modules/AsRecordLock.h"

class AsRecord {
public:
    explicit AsRecord(DWORD lockWaitMs = AsRecordLock::kDefaultWaitMs);
    // Saves what was changed and not yet saved.
    ~AsRecord();
    AsRecord(const AsRecord&) = delete;
    AsRecord& operator=(const AsRecord&) = delete;

    // Whether the lock was had; without it every value reads empty and nothing is saved.
    bool HasLock() const { return lock_.IsHeld(); }

    void SetInt64(const wchar_t* section, const wchar_t* key, long long value);
    CString GetValue(const wchar_t* section, const wchar_t* key) const;
    // "background_scan" / "last_scan_time": the text ("" when absent) and its number (0 when empty).
    CString GetLastScanTimeText() const;
    long long GetLastScanTime() const;

    // Writes the changes now; true when they are in the file (or there were none).
    bool Save();

    static CString Path();

private:
    bool changed_ = false;
    CString path_;
    KIniWrapEx* ini_;
    AsRecordLock lock_;
    // The file was read whole: saving cannot drop values we did not read.
    bool loadedWhole_ = false;
};
