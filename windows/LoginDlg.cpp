#include "windows/LoginDlg.h"

#include "app/LoginApp.h"
#include "browser/ImpIDispatch.h"
#include "windows/LoginActiveDlg.h"

#include "res/resource.h"

#include "platform/afx/CWinApp.h"
#include "platform/kernel/Resources.h"
#include "platform/user/Icons.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Monitors.h"
#include "platform/user/Windows.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CLoginDlg, CDialogEx)
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_WM_CREATE()
ON_WM_NCHITTEST()
ON_WM_MOVE()
ON_WM_SHOWWINDOW()
ON_WM_CLOSE()
END_MESSAGE_MAP()

// The parent is ignored: the login window has none.
CLoginDlg::CLoginDlg(CWnd* /*parent*/)
    : CDialogEx(IDD_LOGIN_DIALOG, nullptr),
      m_hIcon(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME))) {}

CLoginDlg::~CLoginDlg() {
    if (m_hIcon)
        DestroyIcon(m_hIcon);
}

BOOL CLoginDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    SetWindowText(u"Tarnwick0.1折");
    m_background.m_hTarget = m_hWnd;
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // The overlay is a popup owned by this window: it stays above it and goes with it. Its own
    // initialisation runs here, before this window has its final size and place.
    m_pOverlay = new CLoginActiveDlg(this);
    m_pOverlay->Create(IDD_LOGINACTIVE_DIALOG, this);
    m_pOverlay->ShowWindow(SW_SHOWNORMAL);
    if (theApp.m_pScriptBridge)
        theApp.m_pScriptBridge->m_pActiveDlg = m_pOverlay;

    ModifyStyle(WS_CAPTION, 0);
    if (!m_background.m_image.Load(MAKEINTRESOURCEW(IDB_PNG_LOGIN), AfxGetResourceHandle()))
        return TRUE;
    MoveWindow(0, 0, static_cast<int>(m_background.m_image.GetWidth()),
               static_cast<int>(m_background.m_image.GetHeight()), TRUE);
    CenterWindow();
    KeepButtonsReachable();
    CRect rect;
    GetWindowRect(&rect);
    m_pOverlay->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    m_background.PaintLayered();
    return TRUE;
}

// Where the window does not fit its monitor's work area (a small screen, a large scale), it is
// placed so that the overlay's minimise and close buttons lie on the work area: both stay within
// reach, whatever else of the artwork is cut off. A window that fits stays where it is.
void CLoginDlg::KeepButtonsReachable() {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return;
    CRect rect;
    GetWindowRect(&rect);
    const RECT& work = monitor.rcWork;
    if (rect.Width() <= work.right - work.left && rect.Height() <= work.bottom - work.top)
        return;
    const CRect buttons = CLoginActiveDlg::ButtonsPlace();
    const LONG x =
        std::max(work.left - buttons.left, std::min(rect.left, work.right - buttons.right));
    const LONG y =
        std::max(work.top - buttons.top, std::min(rect.top, work.bottom - buttons.bottom));
    MoveWindow(x, y, rect.Width(), rect.Height(), TRUE);
}

void CLoginDlg::OnPaint() {
    if (!IsIconic())
        return; // the layered picture is the window's appearance
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    CRect client;
    GetClientRect(&client);
    const int x = (client.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CLoginDlg::OnQueryDragIcon() {
    return reinterpret_cast<HCURSOR>(m_hIcon);
}

int CLoginDlg::OnCreate(CREATESTRUCTW* create) {
    return CDialogEx::OnCreate(create) == -1 ? -1 : 0;
}

LRESULT CLoginDlg::OnNcHitTest(CPoint point) {
    m_bLoginLeads = 1;
    const LRESULT hit = CDialogEx::OnNcHitTest(point);
    return hit == HTCLIENT ? HTCAPTION : hit;
}

void CLoginDlg::OnMove(int /*x*/, int /*y*/) {
    if (!::IsWindow(m_hWnd) || m_bLoginLeads != 1)
        return;
    if (!m_pOverlay || !::IsWindow(m_pOverlay->m_hWnd))
        return;
    CRect own, overlay;
    GetWindowRect(&own);
    m_pOverlay->GetWindowRect(&overlay);
    m_pOverlay->MoveWindow(own.left, own.top, overlay.Width(), overlay.Height(), TRUE);
}

void CLoginDlg::OnShowWindow(BOOL show, UINT status) {
    CDialogEx::OnShowWindow(show, status);
    if (m_pOverlay && ::IsWindow(m_pOverlay->m_hWnd))
        m_pOverlay->ShowWindow(show ? SW_SHOWNORMAL : SW_HIDE);
}

void CLoginDlg::OnClose() {
    EndDialog(IDOK);
}
