/*
 * Gives tests one window class whose procedure logs every message and lets a test answer chosen
 * messages itself. The procedure is a plain function, so it reaches the recorder through a
 * file-level pointer that the newest recorder sets and any recorder's destruction clears; messages
 * arriving with no recorder fall through to DefWindowProcW. Windows made through create are
 * destroyed with the recorder.
 */
#include "tests/platform/user/RecordingWindow.h"

#include "platform/gdi/Gdi.h"
#include "platform/user/Painting.h"
#include "platform/user/Windows.h"

#include <algorithm>

namespace testing_support {

namespace {
WindowRecorder* g_recorder = nullptr;
}

WindowRecorder::WindowRecorder() {
    g_recorder = this;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &WindowRecorder::procedure;
    windowClass.lpszClassName = u"TarnwickTestWindow";
    RegisterClassW(&windowClass);
}

WindowRecorder::~WindowRecorder() {
    // Windows destroyed earlier, by the test or along with their owner or parent, are skipped by
    // IsWindow.
    for (HWND w : m_created)
        if (IsWindow(w))
            DestroyWindow(w);
    g_recorder = nullptr;
}

HWND WindowRecorder::create(const RECT& rect, DWORD style, HWND parent, DWORD exStyle) {
    // The RECT's corners become a position and a size: RECT{10, 20, 50, 40} gives x 10, y 20,
    // width 40, height 20.
    HWND w = CreateWindowExW(exStyle, u"TarnwickTestWindow", u"", style, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                             nullptr, nullptr);
    m_created.push_back(w);
    return w;
}

void WindowRecorder::answer(HWND window, UINT message,
                            std::function<LRESULT(WPARAM, LPARAM)> handler) {
    // A later answer for the same window and message replaces the earlier one, so a second
    // paintWith changes the colour.
    m_answers[{window, message}] = std::move(handler);
}

void WindowRecorder::paintWith(HWND window, std::uint32_t rgb) {
    answer(window, WM_PAINT, [window, rgb](WPARAM, LPARAM) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        // The 0xRRGGBB value is split into its channels: 0x00FF00 gives RGB(0, 255, 0).
        HBRUSH brush = CreateSolidBrush(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        RECT r;
        GetClientRect(window, &r);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return LRESULT{0};
    });
    // Invalidating the whole window makes the next paint pass run the new handler.
    InvalidateRect(window, nullptr, TRUE);
}

std::vector<Received> WindowRecorder::received(const std::vector<UINT>& messages) const {
    std::vector<Received> out;
    std::copy_if(m_log.begin(), m_log.end(), std::back_inserter(out), [&](const Received& r) {
        return std::find(messages.begin(), messages.end(), r.message) != messages.end();
    });
    return out;
}

std::vector<UINT> WindowRecorder::messagesOf(HWND window, const std::vector<UINT>& messages) const {
    std::vector<UINT> out;
    for (const auto& r : received(messages))
        if (r.window == window)
            out.push_back(r.message);
    return out;
}

LRESULT WindowRecorder::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!g_recorder)
        return DefWindowProcW(window, message, wParam, lParam);
    // Logged before answering, so messages a test handles itself are recorded too; a found
    // handler's result is returned in place of DefWindowProcW.
    g_recorder->m_log.push_back({window, message, wParam, lParam});
    const auto handler = g_recorder->m_answers.find({window, message});
    if (handler != g_recorder->m_answers.end())
        return handler->second(wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace testing_support
