/*
 * Keeps the values of a shared state file in memory under a lock and writes them back when
 * something changed. The constructor tries for the lock before it loads, and SetInt64 alters only
 * the copy in memory. Save, called directly or by the destructor, writes that copy to the file.
 */
#include "brennic/modules/AsRecord.h"

#include <cstdlib>

#include "Log.h"
#include "PathHelpers.h"

CString AsRecord::Path() { return GetExeDir() + L"data\\asrecord.dat"; }

AsRecord::AsRecord(DWORD lockWaitMs) : path_(Path()), ini_(new KIniWrapEx()), lock_(lockWaitMs) {
    if (!lock_.IsHeld()) {
        LOG_INFO << L"AsRecord state file lock not obtained, access skipped";
        return;
    }
    loadedWhole_ = ini_->LoadFile(path_);
    if (!loadedWhole_) LOG_INFO << L"AsRecord state file not read whole, it will not be saved";
}

AsRecord::~AsRecord() {
    // Members are destroyed after this body, so lock_ is still held while the file is written.
    Save();
    delete ini_;
}

void AsRecord::SetInt64(const wchar_t* section, const wchar_t* key, long long value) {
    CString text;
    text.Format(L"%lld", value);
    ini_->SetValue(section, key, text);
    changed_ = true;
}

CString AsRecord::GetValue(const wchar_t* section, const wchar_t* key) const { return ini_->GetValue(section, key); }

CString AsRecord::GetLastScanTimeText() const { return GetValue(L"background_scan", L"last_scan_time"); }

long long AsRecord::GetLastScanTime() const {
    CString text = GetLastScanTimeText();
    // Text without a leading number also gives 0, as an absent value does.
    return text.IsEmpty() ? 0 : _wtoi64(text);
}

bool AsRecord::Save() {
    if (!changed_) return true;
    // Cleared before the attempt, so the destructor does not repeat a save that failed.
    changed_ = false;
    if (!lock_.IsHeld()) {
        LOG_INFO << L"AsRecord state file update skipped, lock not obtained";
        return false;
    }
    if (!loadedWhole_) {
        LOG_INFO << L"AsRecord state file update skipped, file not read whole";
        return false;
    }
    if (ini_->SaveFile(path_)) return true;
    LOG_INFO << L"AsRecord state file save failed, error=" << static_cast<unsigned long>(GetLastError());
    return false;
}
