/*
 * One left-to-right scan cuts the text into names and values, each round resuming just past the
 * last separator or closing mark, and hands them to Store, which fills the map.
 */
#include "CCmdLineParser.h"

CCmdLineParser::~CCmdLineParser() = default;

bool CCmdLineParser::Parse(const wchar_t* text) {
    if (!text) return false;
    text_ = text;
    values_.clear();

    const CString& t = text_;
    const int length = t.GetLength();
    int pos = 0;
    while (pos < length) {
        // Text before the mark is skipped, so foo-bar yields the switch bar.
        int dash = pos;
        while (dash < length && t[dash] != L'-' && t[dash] != L'/') ++dash;
        const int nameStart = dash + 1;
        if (nameStart >= length) break;

        int sep = nameStart;
        while (sep < length && t[sep] != L' ' && t[sep] != L':' && t[sep] != L'=') ++sep;
        if (sep == length) {
            Store(t.Mid(nameStart), CString());
            break;
        }
        const CString name = t.Mid(nameStart, sep - nameStart);
        // Catching a separator at the very end, as in /a:, keeps t[valueStart] below inside the
        // text.
        if (t[sep] == L' ' || sep == length - 1) {
            // A switch without a value.
            if (!name.IsEmpty()) Store(name, CString());
            pos = sep + 1;
            continue;
        }

        int valueStart = sep + 1;
        const wchar_t terminator = t[valueStart] == L'"' ? L'"' : L' ';
        if (terminator == L'"') ++valueStart;
        const int end = t.Find(terminator, valueStart);
        if (end < 0) {
            // No closing quote or no blank: the value is the rest of the text.
            if (!name.IsEmpty()) Store(name, t.Mid(valueStart));
            break;
        }
        if (!name.IsEmpty()) Store(name, t.Mid(valueStart, end - valueStart));
        // After /a:"x y" -b has stored x y, the scan resumes at the blank before -b.
        pos = end + 1;
    }
    return !values_.empty();
}

void CCmdLineParser::Store(CString name, const CString& value) {
    // Lower-casing before the insert makes /A and /a one key.
    if (!caseSensitive_) name.MakeLower();
    // insert keeps the value already stored under the name.
    values_.insert(ValueMap::value_type(name, value));
}
