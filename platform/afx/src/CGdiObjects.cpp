/*
 * Wraps font and bitmap handles. Each object holds at most one handle: the create and load calls
 * refuse while one is held, and DeleteObject or Detach give it up.
 */
#include "platform/afx/CGdiObjects.h"

#include "platform/afx/CWinApp.h"
#include "platform/kernel/Resources.h"
#include "platform/user/Icons.h"

#include <algorithm>
#include <string>

BOOL CFont::CreatePointFont(int tenthsOfPoint, LPCWSTR face, CDC* /*dc*/) {
    LOGFONTW font{};
    // Converts tenths of a point to pixels at 96 per inch. For example, 120 (12 pt) gives
    // 120*96/720 = 16, so lfHeight is -16. A negative height asks GDI for that character height.
    font.lfHeight = -(tenthsOfPoint * 96 / 720);
    font.lfWeight = FW_NORMAL;
    const std::u16string name = face ? face : u"";
    // At most 31 characters are copied, so the zeroed last element of the 32-character face name
    // stays as terminator.
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), 31), font.lfFaceName);
    return CreateFontIndirect(&font);
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* font) {
    // A held font is never replaced; DeleteObject must come first.
    if (m_hObject)
        return FALSE;
    m_hObject = CreateFontIndirectW(font);
    return m_hObject ? TRUE : FALSE;
}

BOOL CFont::DeleteObject() {
    if (!m_hObject)
        return FALSE;
    const BOOL deleted = ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return deleted;
}

BOOL CBitmap::LoadBitmap(UINT id) {
    if (m_hObject)
        return FALSE;
    m_hObject = LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id));
    return m_hObject ? TRUE : FALSE;
}

BOOL CBitmap::Attach(HGDIOBJ bitmap) {
    if (m_hObject || !bitmap)
        return FALSE;
    m_hObject = bitmap;
    return TRUE;
}

// The caller owns the returned handle; the object no longer deletes it.
HBITMAP CBitmap::Detach() {
    HBITMAP bitmap = m_hObject;
    m_hObject = nullptr;
    return bitmap;
}

BOOL CBitmap::DeleteObject() {
    if (!m_hObject)
        return FALSE;
    const BOOL deleted = ::DeleteObject(m_hObject);
    m_hObject = nullptr;
    return deleted;
}
