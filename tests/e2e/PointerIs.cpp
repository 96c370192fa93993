// Whether the pointer on the display has a shape of the cursor theme: exits 0 when its picture
// is one of the pictures (an animated shape has several) of the themed shape NAME, at the size
// and in the theme a program on the display gets by default; otherwise 1, saying what it is.
// Usage: tarnwick-pointer-is NAME

#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

namespace {

bool samePicture(const XFixesCursorImage& shown, const XcursorImage& themed) {
    if (shown.width != themed.width || shown.height != themed.height)
        return false;
    const unsigned count = static_cast<unsigned>(shown.width) * shown.height;
    for (unsigned i = 0; i < count; ++i)
        if (static_cast<XcursorPixel>(shown.pixels[i]) != themed.pixels[i])
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s NAME\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    const char* theme = XcursorGetTheme(display);
    XcursorImages* themed =
        XcursorLibraryLoadImages(argv[1], theme ? theme : "default", XcursorGetDefaultSize(display));
    XFixesCursorImage* shown = XFixesGetCursorImage(display);
    bool found = false;
    for (int i = 0; themed && shown && i < themed->nimage && !found; ++i)
        found = samePicture(*shown, *themed->images[i]);
    if (!found)
        std::printf("the pointer is '%s' (%ux%u), not '%s'%s\n",
                    shown && shown->name ? shown->name : "", shown ? shown->width : 0,
                    shown ? shown->height : 0, argv[1], themed ? "" : " (not in the theme)");
    if (shown)
        XFree(shown);
    if (themed)
        XcursorImagesDestroy(themed);
    XCloseDisplay(display);
    return found ? 0 : 1;
}
