#include "zywin/core/CZyContainerWnd.h"

void CZyContainerWnd::OnChildAttributeChanged(CZyWindow*, const char*) {}
