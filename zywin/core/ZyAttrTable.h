#pragma once
// The attribute table of one class: a list of names, each with the setter that reads
// the value into a field and answers the result (0 handled, 1 handled and repaint).
// A class's SetAttribute chains to its base first and only then looks at its table:
//
//   HRESULT CZyFoo::SetAttribute(const char* name, const char* value, BOOL loading) {
//       HRESULT hr = CZyBase::SetAttribute(name, value, loading);
//       if (hr >= 0) return hr;
//       using A = ZyAttrTable<CZyFoo>;
//       static const A::Entry kTable[] = {
//           {"count", A::Decimal<&CZyFoo::count_, 1>},
//           {"crline", A::Color<&CZyFoo::lineColor_, 1>},
//           {"src", [](CZyFoo& self, const char* v, BOOL) -> HRESULT { return self.SetSrc(v); }},
//       };
//       return A::Apply(kTable, *this, name, value, loading);
//   }
#include <windows.h>

#include <cstddef>
#include <cstring>

#include "CString.h"
#include "CStringA.h"
#include "zywin/core/CZyObject.h"

template <class T>
class ZyAttrTable {
public:
    using Setter = HRESULT (*)(T& self, const char* value, BOOL loading);
    struct Entry {
        const char* name;
        Setter set;
    };

    // The setter of the name (exact comparison), or E_FAIL when the table lacks it.
    template <size_t N>
    static HRESULT Apply(const Entry (&table)[N], T& self, const char* name, const char* value,
                         BOOL loading) {
        if (!name) return E_FAIL;
        for (const Entry& e : table)
            if (std::strcmp(e.name, name) == 0) return e.set(self, value ? value : "", loading);
        return E_FAIL;
    }

    template <int T::*Field, HRESULT Result>
    static HRESULT Decimal(T& self, const char* value, BOOL) {
        self.*Field = CZyObject::ParseDecimal(value);
        return Result;
    }
    // A width or count that a negative value would turn into a division by it or a
    // negative size: below 0 reads as 0 (none).
    template <int T::*Field, HRESULT Result>
    static HRESULT NonNegative(T& self, const char* value, BOOL) {
        const int number = CZyObject::ParseDecimal(value);
        self.*Field = number < 0 ? 0 : number;
        return Result;
    }
    template <COLORREF T::*Field, HRESULT Result>
    static HRESULT Color(T& self, const char* value, BOOL) {
        self.*Field = CZyObject::ParseColor(value);
        return Result;
    }
    // Font codes: the low 16 bits of a hexadecimal value.
    template <WORD T::*Field, HRESULT Result>
    static HRESULT HexWord(T& self, const char* value, BOOL) {
        self.*Field = static_cast<WORD>(CZyObject::ParseHex(value));
        return Result;
    }
    // Text modes: hexadecimal without DT_MODIFYSTRING, which would let DrawText write
    // into the element's text.
    template <UINT T::*Field, HRESULT Result>
    static HRESULT TextMode(T& self, const char* value, BOOL) {
        self.*Field = static_cast<UINT>(CZyObject::ParseHex(value)) & ~static_cast<UINT>(DT_MODIFYSTRING);
        return Result;
    }
    // UTF-8 attribute text as UTF-16.
    template <CString T::*Field, HRESULT Result>
    static HRESULT Text(T& self, const char* value, BOOL) {
        self.*Field = CString(value);
        return Result;
    }
    // Names (styles, skins, classes) stay narrow and are compared exactly.
    template <CStringA T::*Field, HRESULT Result>
    static HRESULT Name(T& self, const char* value, BOOL) {
        self.*Field = value;
        return Result;
    }
};
