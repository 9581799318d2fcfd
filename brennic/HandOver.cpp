#include "HandOver.h"

#include "Log.h"

COPYDATASTRUCT MakeHandOverData(const CString& text) {
    COPYDATASTRUCT data = {};
    data.dwData = kHandOverDataId;
    data.cbData = static_cast<DWORD>((text.GetLength() + 1) * sizeof(wchar_t));
    data.lpData = const_cast<wchar_t*>(static_cast<const wchar_t*>(text));
    return data;
}

bool ReadHandOverText(const COPYDATASTRUCT* data, CString& text) {
    text.Empty();
    if (!data || data->dwData != kHandOverDataId) return false;
    if (data->cbData > kHandOverMaxBytes) {
        LOG_WARNING << L"hand-over of " << data->cbData << L" bytes refused";
        return false;
    }
    if (data->cbData >= sizeof(wchar_t) && !data->lpData) return false;
    const wchar_t* units = static_cast<const wchar_t*>(data->lpData);
    DWORD count = data->cbData / sizeof(wchar_t);
    DWORD length = 0;
    while (length < count && units[length] != L'\0') ++length;
    if (length > 0) text = CString(units, static_cast<int>(length));
    return true;
}
