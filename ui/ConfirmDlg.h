#pragma once

#include "ui/PngButton.h"

#include "platform/afx/CDialog.h"
#include "platform/afx/CGdiObjects.h"
#include "platform/afx/CStatic.h"

// The skinned quit confirmation (template 172): "关闭游戏" over "确定要退出游戏吗?" in white on a
// dark picture, with the image buttons confirm (IDOK) and cancel (IDCANCEL). Run modally, it
// returns IDOK when the user confirms and IDCANCEL otherwise; Enter confirms, Esc and a close
// request cancel. Its owner is left to the class library.
class CConfirmDlg : public CDialogEx {
    DECLARE_DYNAMIC(CConfirmDlg)

public:
    // The parent is ignored: the dialog is made without one.
    explicit CConfirmDlg(CWnd* parent = nullptr);
    ~CConfirmDlg() override;

    CPngButton m_btnOK;
    CPngButton m_btnCancel;
    CBitmap m_bmpBack;
    CStatic m_stTitle;
    CStatic m_stText;
    CFont m_fontTitle;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

    void OnPaint() override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind) override;

    DECLARE_MESSAGE_MAP()

private:
    void SetUpButton(CPngButton& button, UINT strip);
};
