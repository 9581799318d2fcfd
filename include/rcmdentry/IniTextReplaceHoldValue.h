#pragma once
// Place-holder "ini_file": a value read from an INI file, shown by its value type.
#include "rcmdentry/IniValueSource.h"
#include "rcmdentry/TextReplaceHoldValueBase.h"

namespace opt_rcmdentry {

class IniTextReplaceHoldValue : public TextReplaceHoldValueBase {
public:
    bool Load(ZyJsonEx::Handle object) override;
    IStringValue* GetValue() override;

private:
    IniValueSource source_;
};

}  // namespace opt_rcmdentry
