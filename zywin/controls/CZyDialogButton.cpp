/*
 * Loads as a dialog, then sets "onlydrawchild" last so that it overrides the layout.
 */
#include "zywin/controls/CZyDialogButton.h"

int CZyDialogButton::Load(const TiXmlElement* element) {
    const int result = CZyDialog::Load(element);
    CZyDialog::SetAttribute("onlydrawchild", "1", TRUE);
    return result;
}
