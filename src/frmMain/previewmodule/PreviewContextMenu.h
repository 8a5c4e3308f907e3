// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

class QMenu;
class QWebEngineView;

namespace entiform {

// The pane's right-click menu in place of the engine's own: what works in a page that stays put,
// with the output box's captions. "コピー" copies the selection, "すべて選択" selects the whole
// document, and on a link "リンクのアドレスをコピー" copies its address. Made for the view's last
// context menu request; it deletes itself once closed.
QMenu* previewContextMenu(QWebEngineView* view);

} // namespace entiform
