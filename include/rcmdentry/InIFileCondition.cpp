#include "rcmdentry/InIFileCondition.h"

namespace opt_rcmdentry {

bool InIFileCondition::Load(ZyJsonEx::Handle object) { return source_.Load(object); }

bool InIFileCondition::Check() {
    CString value;
    // An empty value is tested too: as the number 0 or as the empty text.
    return source_.Read(value) && source_.Test().Compare(value);
}

}  // namespace opt_rcmdentry
