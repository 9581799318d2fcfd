#include "zywin/core/ZyItemMessages.h"

const UINT ZyItemMouseMoveMessage = RegisterWindowMessageW(L"{24F8405F-BB3A-455e-B5B3-87220CD2E244}");
const UINT ZyItemHoverChangedMessage = RegisterWindowMessageW(L"{AC6822FA-05D6-473b-BAE6-A5C2E0084549}");
const UINT ZyItemMouseLeaveMessage = RegisterWindowMessageW(L"{826C229B-7EF0-4d33-AA49-D02117D188CA}");
