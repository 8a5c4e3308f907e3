// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Resize and the splitter drag.
#include "frmMain.h"

#include "SplitterBar.h"
#include "TransientNotice.h"
#include "TwipsGeometry.h"

#include "PreviewHost.h"
#include "TextBox.h"
#include "usrTextW.h"

namespace entiform {

// Keeps the client area's controls in step with the twips rectangles in m_bands and a separately
// stored splitter top, m_splitbar. A resize recomputes the rectangles and moves the controls to
// them. A drag or key step goes through movePic, which moves the bar alone; Form_Resize then
// settles the rest.
const Bands& frmMain::bands() const { return m_bands; }

void frmMain::Form_Resize()
{
    const QWidget* client = centralWidget();
    if (!client)
        return;
    const int clientHeight = wholeTwipsY(client->height());
    // Starts from m_splitbar, not from the bar's current top, so a smaller window does not lose
    // the wanted place: with 1200 stored, a height of 1000 shows the bar at 968 and a height of
    // 2000 brings it back to 1200.
    m_bands.pic.Top = splitterLayoutTop(m_splitbar, clientHeight);
    m_bands = layoutBands(m_bands, wholeTwipsX(client->width()), clientHeight);
    moveTwips(txtW, m_bands.txtW);
    moveTwips(pic, m_bands.pic);
    moveTwips(pic2, m_bands.pic2);
    moveTwips(txt, m_bands.txt);
    moveTwips(wb, m_bands.wb);
    m_notice->place(twipsToPixelRect(m_bands.txt));
}

void frmMain::movePic(int top)
{
    m_splitbar = top;
    // Shown within the range the client area allows; Resize keeps it there at every size.
    if (const QWidget* client = centralWidget())
        top = splitterLayoutTop(top, wholeTwipsY(client->height()));
    m_bands.pic.Top = top;
    moveTwips(pic, m_bands.pic);
}

void frmMain::pic_MouseMove(double offsetTwips)
{
    const QWidget* client = centralWidget();
    if (!client)
        return;
    // The offset counts from where the bar is now, so the base is its shown top, not m_splitbar.
    movePic(splitterDragTop(m_bands.pic.Top, offsetTwips, wholeTwipsY(client->height())));
}

void frmMain::pic_MouseUp() { Form_Resize(); }

void frmMain::moveSplitterOneLine(int direction)
{
    const QWidget* client = centralWidget();
    const QWidget* lines = txtW ? txtW->focusProxy() : nullptr;
    if (!client || !lines)
        return;
    const int step = wholeTwipsY(lines->fontMetrics().lineSpacing());
    movePic(splitterDragTop(m_bands.pic.Top, direction * step, wholeTwipsY(client->height())));
    Form_Resize();
}

} // namespace entiform
