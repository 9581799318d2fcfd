#pragma once
// "filepath", "section" and "key" of an INI place-holder or condition, with its
// value test. The file is read anew at every question.
#include "CString.h"
#include "rcmdentry/ValueCompare.h"

namespace opt_rcmdentry {

class IniValueSource {
public:
    // False unless all three texts are non-empty and the value test loads.
    bool Load(ZyJsonEx::Handle object);
    // False when the file does not exist; otherwise the value ("" when missing).
    bool Read(CString& value) const;

    ValueCompare& Test() { return test_; }
    const CString& FilePath() const { return filePath_; }

private:
    CString filePath_;
    CString section_;
    CString key_;
    ValueCompare test_;
};

}  // namespace opt_rcmdentry
