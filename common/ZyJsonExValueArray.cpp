/*
 * Keeps children in a vector whose index matches each child's stored position, so additions go
 * through Append and removals happen at the back. Parsing enters one depth level, reads elements
 * in a loop until the closing bracket, and leaves the level on success and failure alike. Elements
 * read before a failure stay in the array and are freed by its destructor.
 */
#include "ZyJsonExValueArray.h"

#include "ZyJsonExReader.h"

namespace ZyJsonEx {

ValueArray::~ValueArray() { SetSize(0); }

void ValueArray::SetSize(int size) {
    if (size < 0) size = 0;
    while (Size() > size) {
        delete elements_.back();
        elements_.pop_back();
    }
    while (Size() < size) Append(CreateChild(kTypeNull));
}

void ValueArray::Append(Value* element) {
    element->SetPosition(Size());
    elements_.push_back(element);
}

Value* ValueArray::Replace(Value* old, int type) {
    for (size_t i = 0; i < elements_.size(); ++i) {
        if (elements_[i] != old) continue;
        Value* fresh = CreateChild(type);
        if (!fresh) return nullptr;
        fresh->SetPosition(static_cast<int>(i));
        // The slot is switched before the old value is deleted, so the array does not hold a
        // dangling pointer.
        elements_[i] = fresh;
        delete old;
        return fresh;
    }
    return nullptr;
}

bool ValueArray::Parse(Reader& reader) {
    reader.Enter();
    bool ok = ParseElements(reader);
    reader.Leave();
    return ok;
}

bool ValueArray::ParseElements(Reader& reader) {
    if (!reader.Expect(L'[')) return reader.Fail(kErrorArrayStart);
    reader.SkipBlanks();
    // The text "[" alone fails here without an error; for a nested array ReadChild then records
    // error 9.
    if (reader.AtEnd()) return false;
    if (reader.Peek() == L']') {
        reader.Advance();
        return true;
    }
    for (;;) {
        // After a comma an element must follow: "[1,]" makes ReadChild meet the "]" and fail with
        // error 9.
        Value* element = ReadChild(reader);
        if (!element) return false;
        Append(element);
        if (reader.SeparatorOrClose(L']')) return true;
        if (reader.HasError()) return false;
    }
}

// Pretty output breaks lines only when the array holds more than one element or any
// container; one plain element stays on one line.
bool ValueArray::Write(CString& text, bool pretty, int indent, int step) const {
    bool multiLine = false;
    if (pretty) {
        multiLine = elements_.size() > 1;
        for (const Value* e : elements_) {
            if (e->Type() == kTypeArray || e->Type() == kTypeObject) multiLine = true;
        }
    }
    text += L'[';
    if (multiLine) text += L"\r\n";
    for (size_t i = 0; i < elements_.size(); ++i) {
        if (i > 0) {
            text += pretty ? L", " : L",";
            if (multiLine) text += L"\r\n";
        }
        if (multiLine) AppendBlanks(text, indent + step);
        elements_[i]->Write(text, pretty, indent + step, step);
    }
    if (multiLine) {
        text += L"\r\n";
        AppendBlanks(text, indent);
    }
    text += L']';
    return true;
}

}  // namespace ZyJsonEx
