/*
 * Draws and measures text with Pango on the surface behind a device context. A font is a GdiObject
 * made from a LOGFONTW; describe turns it, or the lack of a selected font, into a Pango
 * description with a list of families to fall back on and an absolute size in pixels. DrawTextW
 * lays the text out, then either stores the size it needs in the rectangle or draws it in the
 * context's text colour, clipped to both the context's clip and the rectangle. GetTextMetricsW
 * measures with Pango's default cairo font map and not with the context's surface.
 */
#include "GdiObjects.h"

#include "platform/base/Utf16.h"
#include "platform/gdi/Surfaces.h"

#include <cmath>
#include <pango/pangocairo.h>

namespace platform::gdi {

namespace {

// Faces of the platform the program names, and what stands for them here.
std::string faceFor(const std::u16string& face) {
    // The empty face, the dialog faces and SimSun get the CJK-capable family first; Pango tries
    // the listed families in order.
    if (face.empty() || face == u"MS Shell Dlg" || face == u"MS Shell Dlg 2" || face == u"宋体" ||
        face == u"SimSun")
        return "WenQuanYi Micro Hei, DejaVu Sans, Sans";
    if (face == u"Arial")
        return "DejaVu Sans, WenQuanYi Micro Hei, Sans";
    // A named face comes first, with the same fallbacks after it.
    return utf16ToUtf8(face) + ", WenQuanYi Micro Hei, Sans";
}

// A Pango description of the font: sizes are pixels (the screen has 96 dots per inch).
PangoFontDescription* describe(const GdiObject* font) {
    // A null font gives the default families at 12 pixels and normal weight. The size is absolute,
    // in Pango units: 12 pixels is 12 * PANGO_SCALE.
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, faceFor(font ? font->face : u"").c_str());
    const double pixels = font ? font->pixelHeight : 12.0;
    pango_font_description_set_absolute_size(d, pixels * PANGO_SCALE);
    pango_font_description_set_weight(d,
                                      font && font->bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    return d;
}

} // namespace

} // namespace platform::gdi

using namespace platform::gdi;

HFONT CreateFontIndirectW(const LOGFONTW* logFont) {
    if (!logFont)
        return nullptr;
    auto* font = new GdiObject(ObjectKind::Font);
    font->logFont = *logFont;
    font->face = std::u16string(logFont->lfFaceName, platform::wideLength(logFont->lfFaceName));
    // A negative height is the character height; a positive one includes the internal leading.
    font->pixelHeight = logFont->lfHeight < 0   ? -logFont->lfHeight
                        : logFont->lfHeight > 0 ? logFont->lfHeight * 0.85
                                                : 12;
    // Any weight from FW_BOLD upwards counts as bold; Pango is given only bold or normal.
    font->bold = logFont->lfWeight >= FW_BOLD;
    return registerObject(font);
}

int DrawTextW(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format) {
    // surfaceOf also tells a window context's `drawn` of its whole clip, even when DT_CALCRECT
    // then draws nothing.
    cairo_surface_t* surface = surfaceOf(dc);
    if (!surface || !text || !rect)
        return 0;
    // A negative length reads up to the terminating null.
    const std::u16string wide = length < 0 ? std::u16string(text) : std::u16string(text, length);
    const std::string utf8 = platform::utf16ToUtf8(wide);
    cairo_t* cr = cairo_create(surface);
    const RECT clip = clipOf(dc);
    const POINT origin = originOf(dc);
    // The same clip and then translation as drawingOn, so text lands where the context's other
    // drawing would.
    cairo_rectangle(cr, clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    cairo_clip(cr);
    cairo_translate(cr, origin.x, origin.y);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* description = describe(objectOf(fontOf(dc)));
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, utf8.c_str(), -1);
    const int width = rect->right - rect->left;
    // Only word-breaking text that is not single-line gets a width, and Pango then aligns its
    // lines within that width.
    if (!(format & DT_SINGLELINE) && (format & DT_WORDBREAK)) {
        pango_layout_set_width(layout, width * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_alignment(layout, (format & DT_CENTER)  ? PANGO_ALIGN_CENTER
                                       : (format & DT_RIGHT) ? PANGO_ALIGN_RIGHT
                                                             : PANGO_ALIGN_LEFT);
    int textWidth = 0, textHeight = 0;
    pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
    // The rectangle is resized to the laid-out text, keeping its top-left corner, and nothing is
    // drawn; with word breaking, the width is still taken from the rectangle as passed in.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + textWidth;
        rect->bottom = rect->top + textHeight;
    } else {
        double x = rect->left;
        // Without a layout width Pango does not align within the rectangle, so the offset is added
        // by hand: width 100, text 40 and DT_CENTER give x + 30.
        if (pango_layout_get_width(layout) < 0) {
            if (format & DT_CENTER)
                x += (width - textWidth) / 2.0;
            else if (format & DT_RIGHT)
                x += width - textWidth;
        }
        double y = rect->top;
        // Centred vertically only on a single line: a rectangle 30 high and text 14 high give y +
        // 8.
        if ((format & DT_VCENTER) && (format & DT_SINGLELINE))
            y += (rect->bottom - rect->top - textHeight) / 2.0;
        cairo_rectangle(cr, rect->left, rect->top, width, rect->bottom - rect->top);
        cairo_clip(cr);
        const COLORREF colour = textColourOf(dc);
        cairo_set_source_rgb(cr, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0,
                             GetBValue(colour) / 255.0);
        // Rounded so the text starts on a whole unit.
        cairo_move_to(cr, std::round(x), std::round(y));
        pango_cairo_show_layout(cr, layout);
    }
    pango_font_description_free(description);
    g_object_unref(layout);
    cairo_destroy(cr);
    // The laid-out height, also after DT_CALCRECT; 0 when the context has no surface or text or
    // rect is null.
    return textHeight;
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
    // A context without a surface fails; for a window context the surfaceOf call also reports its
    // clip as drawn.
    if (!surfaceOf(dc) || !metrics)
        return FALSE;
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    PangoFontDescription* description = describe(objectOf(fontOf(dc)));
    PangoFontMetrics* m = pango_context_get_metrics(context, description, nullptr);
    metrics->tmAscent = PANGO_PIXELS(pango_font_metrics_get_ascent(m));
    metrics->tmDescent = PANGO_PIXELS(pango_font_metrics_get_descent(m));
    // The height is the sum of the rounded ascent and descent; PANGO_PIXELS rounds Pango units to
    // whole pixels.
    metrics->tmHeight = metrics->tmAscent + metrics->tmDescent;
    metrics->tmAveCharWidth = PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(m));
    pango_font_metrics_unref(m);
    pango_font_description_free(description);
    g_object_unref(context);
    return TRUE;
}
