// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Line and caret queries.
#include "usrTextW.h"

#include "CodePage932.h"
#include "EditWindow.h"
#include "RuntimeError.h"

namespace entiform {

qint32 usrTextW::GetTextBoxLineFromPos(EditWindow* hwnd, qint32 x, qint32 y)
{
    return hwnd ? hwnd->charFromPos(QPoint(x, y)).line : 0;
}

QString usrTextW::GetTextBoxLineString(EditWindow* hwnd, qint32 lngLine)
{
    return hwnd ? hwnd->lineText(lngLine) : QString();
}

qint32 usrTextW::GetTextBoxLineIndex(EditWindow* hwnd, qint32 lngLine)
{
    return hwnd ? hwnd->lineIndex(lngLine) : 0;
}

qint32 usrTextW::GetLineIndex(EditWindow* hwnd, qint32 Line)
{
    return hwnd ? hwnd->lineIndex(Line - 1) : 0;
}

qint32 usrTextW::GetSelStart(EditWindow* hwnd) { return hwnd ? hwnd->selectionStart() : 0; }

qint32 usrTextW::GetLine(EditWindow* hwnd) { return (hwnd ? hwnd->lineFromChar(-1) : 0) + 1; }

// Both results count from 1: a selection start of 12 on a line that begins at 10 gives x = 3. A
// null window gives 1, 1.
void usrTextW::GetCaretPosition(EditWindow* hwnd, qint32& x, qint32& y)
{
    const qint32 start = GetSelStart(hwnd);
    const qint32 line = GetLine(hwnd);
    y = line;
    x = start - GetLineIndex(hwnd, line) + 1;
}

void usrTextW::sJumpLine(qint32 lngLine)
{
    if (lngLine <= 0 || !m_hText)
        return;
    setSelStart(GetTextBoxLineIndex(m_hText, lngLine - 1));
}

// Length counts bytes of the code page 932 form, so a two-byte character uses up 2 of it. A Length
// beyond the end is clamped; a negative one throws.
QString usrTextW::UzLeft(const QString& strText, qint32 Length)
{
    if (Length < 0)
        throw RuntimeError(RuntimeErrorNumber::kInvalidProcedureCall);
    const QByteArray bytes = toCodePage932(strText);
    return fromCodePage932(QByteArrayView(bytes).first(qMin<qsizetype>(Length, bytes.size())));
}

} // namespace entiform
