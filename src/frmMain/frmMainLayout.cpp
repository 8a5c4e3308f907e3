// Resize and the splitter drag.
#include "frmMain.h"

#include "SplitterBar.h"
#include "TwipsGeometry.h"

#include "PreviewHost.h"
#include "TextBox.h"
#include "usrTextW.h"

const Bands& frmMain::bands() const { return m_bands; }

void frmMain::Form_Resize()
{
    const QWidget* client = centralWidget();
    if (!client)
        return;
    const int clientHeight = WholeTwipsY(client->height());
    m_bands.pic.Top = SplitterLayoutTop(m_splitbar, clientHeight);
    m_bands = LayoutBands(m_bands, WholeTwipsX(client->width()), clientHeight);
    MoveTwips(txtW, m_bands.txtW);
    MoveTwips(pic, m_bands.pic);
    MoveTwips(pic2, m_bands.pic2);
    MoveTwips(txt, m_bands.txt);
    MoveTwips(wb, m_bands.wb);
}

void frmMain::MovePic(int top)
{
    m_splitbar = top;
    m_bands.pic.Top = top;
    MoveTwips(pic, m_bands.pic);
}

void frmMain::pic_MouseMove(double offsetTwips)
{
    const QWidget* client = centralWidget();
    if (!client)
        return;
    MovePic(SplitterDragTop(m_bands.pic.Top, offsetTwips, WholeTwipsY(client->height())));
}

void frmMain::pic_MouseUp() { Form_Resize(); }

void frmMain::pic_KeyMove(int direction)
{
    const QWidget* client = centralWidget();
    const QWidget* lines = txtW ? txtW->focusProxy() : nullptr;
    if (!client || !lines)
        return;
    const int step = WholeTwipsY(lines->fontMetrics().lineSpacing());
    MovePic(SplitterDragTop(m_bands.pic.Top, direction * step, WholeTwipsY(client->height())));
    Form_Resize();
}
