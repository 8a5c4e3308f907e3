// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The command strip, its keys and popup, and the output box's keys.
#include "frmMain.h"

#include "CommandButtons.h"

#include "EncodedText.h"
#include "KeyCodes.h"
#include "MenuItems.h"
#include "PreviewHost.h"
#include "StatusAnnouncer.h"
#include "TextBox.h"
#include "TransientNotice.h"
#include "modClipboard.h"
#include "usrTextW.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace entiform {

// Carries out the strip's commands, whether they come from a click, a function key or the popup.
// Clicks and keys meet in cmd_Click, which finds the command by the button's caption; the popup
// encodes the input and wraps the result. Output box and preview share one area, so encoding hides
// the preview and shows the box, while decoding does the reverse, and copying takes whichever is
// not hidden. Outcomes are announced for screen readers.
QString frmMain::EncodeInput(std::int16_t radix)
{
    if (wb)
        wb->setVisible(false);
    if (txt)
        txt->setVisible(true);
    const QString input = txtW ? txtW->Text() : QString();
    const bool flag = breaksChecked();
    return encodeText(input, radix, flag);
}

void frmMain::cmd_Click(int Index)
{
    // An index without a button gives an empty caption, hence command -1 and no action, and the
    // notice stays on view.
    const bool known = Index >= 0 && Index < static_cast<int>(cmd.size()) && cmd[Index];
    const QString caption = known ? cmd[Index]->text() : QString();
    const int command = commandForCaption(caption);
    if (command >= 0)
        m_notice->hide();
    switch (command) {
    case kCmdDecimal:
        txt->setText(EncodeInput(10));
        announceResult();
        break;
    case kCmdHex:
        txt->setText(EncodeInput(16));
        announceResult();
        break;
    case kCmdDecode:
        txt->setVisible(false);
        wb->showPreview();
        m_announcer->announce(tr("プレビューを表示しました"));
        break;
    case kCmdCopy:
        copyResult();
        break;
    case kCmdClear:
        clearAll();
        break;
    case kCmdPng:
        exportPng();
        break;
    default:
        break;
    }
}

void frmMain::copyResult()
{
    // isHidden tells whether the pane itself was hidden; isVisible would also be false while the
    // window around it is not shown.
    if (!wb->isHidden()) {
        // The HTML comes through a callback that may run after the window is gone, so a guarded
        // pointer is tested first.
        QPointer<frmMain> self(this);
        wb->readBodyHtml([self](const QString& content) {
            if (self)
                self->copyText(content);
        });
    } else if (!txt->isHidden()) {
        copyText(txt->Text());
    } else {
        copyText(QString());
    }
}

void frmMain::copyText(const QString& text)
{
    if (text.isEmpty()) {
        m_announcer->announce(tr("コピーする文字がありません"));
        return;
    }
    SetClipboardText(text, CF_UNICODETEXT);
    m_announcer->announce(tr("コピーしました %n 文字", nullptr, static_cast<int>(text.size())));
}

void frmMain::clearAll()
{
    txt->setText(QString());
    txtW->setText(QString());
    if (wb->hasDocument())
        wb->clearBody();
    txtW->setFocus();
    m_announcer->announce(tr("入力と変換結果をクリアしました"));
}

void frmMain::announceResult()
{
    m_announcer->announce(tr("変換結果 %n 文字", nullptr, static_cast<int>(txt->Text().size())));
}

void frmMain::cmd_MouseUp(int Index, Qt::MouseButton Button, int Shift, QPointF position)
{
    Q_UNUSED(Shift);
    if ((Index != kCmdDecimal && Index != kCmdHex) || Button != Qt::RightButton)
        return;
    // Remembers which button opened the menu; mnuPopItem_Click reads the radix from it. It is set
    // first because popup returns without waiting for a choice.
    mnuPop->setProperty("Tag", QString::number(Index));
    mnuPop->popup(cmd[Index]->mapToGlobal(position.toPoint()));
}

void frmMain::openPopupFromKeyboard(int Index)
{
    const QPushButton* button = cmd[static_cast<std::size_t>(Index)];
    cmd_MouseUp(Index, Qt::RightButton, 0, QPointF(0, button->height()));
    // cmd_MouseUp opens the menu only for the decimal and hexadecimal buttons, so for the others
    // there is nothing to activate.
    if (!mnuPop->isVisible())
        return;
    // From the keyboard the first item is the active one, so that it is heard at once.
    const QList<QAction*> actions = mnuPop->actions();
    const auto first = std::find_if(actions.cbegin(), actions.cend(),
        [](const QAction* a) { return a->isVisible() && a->isEnabled() && !a->isSeparator(); });
    if (first != actions.cend())
        mnuPop->setActiveAction(*first);
}

void frmMain::mnuPopItem_Click(int Index)
{
    if (Index < kPopItemLink || Index > kPopItemScriptMail)
        return;
    // Anything but the hexadecimal button's tag, even a missing one, means radix 10.
    const std::int16_t radix
        = mnuPop->property("Tag").toString() == QString::number(kCmdHex) ? 16 : 10;
    m_notice->hide();
    const QString encoded = EncodeInput(radix);
    txt->setText(wrapText(encoded, static_cast<std::int16_t>(Index), radix));
    announceResult();
}

void frmMain::Form_KeyUp(int KeyCode, int Shift)
{
    Q_UNUSED(Shift);
    // F1 (112) gives index 0 and F6 (117) gives 5. F7 to F12 give 6 to 11, which cmd_Click
    // ignores.
    if (KeyCode >= kKeyCodeF1 && KeyCode <= kKeyCodeF12)
        cmd_Click(KeyCode - kKeyCodeF1);
}

void frmMain::txt_KeyDown(int KeyCode, Qt::KeyboardModifiers modifiers)
{
    // Drops other flags, such as the keypad's, so that the test below means Ctrl alone;
    // Ctrl+Shift+A does nothing here.
    const Qt::KeyboardModifiers shift
        = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (shift != Qt::ControlModifier)
        return;
    if (KeyCode == kKeyCodeA) {
        txt->selectAll();
    } else if (KeyCode == kKeyCodeX) {
        // Copying has to come first, because the next step empties the whole box and not just a
        // selection.
        txt->copy();
        txt->setText(QString());
    }
}

} // namespace entiform
