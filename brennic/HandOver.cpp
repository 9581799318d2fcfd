#include "HandOver.h"

#include <stdint.h>
#include <string.h>

#include "Log.h"

namespace {

// The code unit at `index` of the message's bytes, read bytewise: the bytes carry no
// alignment promise, and wchar_t is not two bytes everywhere this is built.
wchar_t UnitAt(const unsigned char* bytes, DWORD index) {
    uint16_t unit = 0;
    memcpy(&unit, bytes + static_cast<size_t>(index) * kHandOverUnitBytes, kHandOverUnitBytes);
    return static_cast<wchar_t>(unit);
}

}  // namespace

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
    const DWORD count = data->cbData / kHandOverUnitBytes;
    if (count > 0 && !data->lpData) return false;
    const unsigned char* bytes = static_cast<const unsigned char*>(data->lpData);
    DWORD length = 0;
    while (length < count && UnitAt(bytes, length) != L'\0') ++length;
    wchar_t* out = text.GetBufferSetLength(static_cast<int>(length));
    for (DWORD i = 0; i < length; ++i) out[i] = UnitAt(bytes, i);
    text.ReleaseBufferSetLength(static_cast<int>(length));
    return true;
}
