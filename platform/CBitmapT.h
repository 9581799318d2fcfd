/*
 * Wraps a GDI bitmap handle, with ownership fixed at compile time by the template flag. The
 * creating and loading methods pass their result through Attach, which deletes the previous bitmap
 * in the owning form and merely overwrites the handle in the other. Detach gives the handle up
 * without deleting it.
 */
#pragma once
// Bitmap handle wrapper. CBitmapHandle does not own the bitmap (copying copies the
// handle; the bitmap is deleted only by an explicit DeleteObject); CBitmap owns it and
// deletes it when replaced or destroyed.
#include <windows.h>

template <bool t_bManaged>
class CBitmapT {
public:
    HBITMAP m_hBitmap;

    CBitmapT(HBITMAP bitmap = nullptr) : m_hBitmap(bitmap) {}
    ~CBitmapT() { if (t_bManaged) DeleteObject(); }
    // A template member is compiled only when used, so the assertion stops an attempted copy of an
    // owning bitmap without preventing use of the class.
    CBitmapT(const CBitmapT& other) : m_hBitmap(t_bManaged ? nullptr : other.m_hBitmap) {
        static_assert(!t_bManaged, "an owning bitmap is not copied");
    }
    CBitmapT& operator=(HBITMAP bitmap) { Attach(bitmap); return *this; }
    CBitmapT& operator=(const CBitmapT& other) {
        static_assert(!t_bManaged, "an owning bitmap is not copied");
        m_hBitmap = other.m_hBitmap;
        return *this;
    }

    operator HBITMAP() const { return m_hBitmap; }
    bool IsNull() const { return m_hBitmap == nullptr; }

    void Attach(HBITMAP bitmap) {
        // Attaching the handle already held must not delete it, hence the comparison.
        if (t_bManaged && m_hBitmap && m_hBitmap != bitmap) ::DeleteObject(m_hBitmap);
        m_hBitmap = bitmap;
    }
    HBITMAP Detach() { HBITMAP b = m_hBitmap; m_hBitmap = nullptr; return b; }
    BOOL DeleteObject() {
        if (!m_hBitmap) return FALSE;
        BOOL deleted = ::DeleteObject(m_hBitmap);
        // The handle is forgotten only after a successful deletion, so a refused one can be tried
        // again.
        if (deleted) m_hBitmap = nullptr;
        return deleted;
    }

    HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
        // A failed creation attaches null, so an owning object loses its earlier bitmap even then.
        Attach(::CreateCompatibleBitmap(dc, width, height));
        return m_hBitmap;
    }
    HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
        Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
        return m_hBitmap;
    }
    // Without a section handle the pixel memory returned through bits is freed with the bitmap, so
    // that pointer must not outlive it.
    HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section = nullptr,
                             DWORD offset = 0) {
        Attach(::CreateDIBSection(dc, info, usage, bits, section, offset));
        return m_hBitmap;
    }
    HBITMAP LoadBitmap(HINSTANCE module, LPCWSTR name) {
        Attach(::LoadBitmapW(module, name));
        return m_hBitmap;
    }

    int GetBitmap(BITMAP* info) const { return ::GetObjectW(m_hBitmap, sizeof(BITMAP), info); }
    // For a bitmap that is not a DIB section only the BITMAP part is filled, and the smaller
    // return value tells the two apart.
    int GetDIBSection(DIBSECTION* info) const { return ::GetObjectW(m_hBitmap, sizeof(DIBSECTION), info); }
    // Width and height in pixels; false (and 0 x 0) without a valid bitmap.
    bool GetSize(SIZE& size) const {
        BITMAP bm;
        if (!m_hBitmap || !GetBitmap(&bm)) { size.cx = size.cy = 0; return false; }
        size.cx = bm.bmWidth;
        size.cy = bm.bmHeight;
        return true;
    }
};

using CBitmapHandle = CBitmapT<false>;
using CBitmap = CBitmapT<true>;
