#include "zywin/controls/ZyBuiltinControls.h"

#include "zywin/core/ZyTagFactory.h"

namespace {

// One line per built-in control, in the order the tags are tested ("dlg" is the
// factory's own first entry). Controls with a hosted real window also give the
// operation that shows it, for the panels' ShowRealWindows.
const ZyTagTable::Entry kBuiltinControls[] = {
    {"", nullptr, nullptr},
};

}  // namespace

std::vector<std::string> ZyBuiltinControls::Tags() {
    std::vector<std::string> tags;
    for (const ZyTagTable::Entry& e : kBuiltinControls)
        if (e.create) tags.push_back(e.tag);
    return tags;
}

void ZyBuiltinControls::Register() {
    static const bool registered = [] {
        ZyTagFactory::Instance().AddAll(kBuiltinControls);
        return true;
    }();
    (void)registered;
}
