// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QString>
#include <QVariant>

namespace entiform {

class PreviewPane;
class WindowFixture;

// The preview pane inside a test window. The pane comes from the preview module; its class is
// the same code as the one the test links, so its counts and its view can be read here.
PreviewPane* paneOf(const WindowFixture& f);

// The result of a script run in the pane's document (application world); invalid without a
// pane or when the engine does not answer in time.
QVariant evaluateInPane(const WindowFixture& f, const QString& script);

// A left click, through the view, on the middle of the element with the id, scrolled into view
// first when it is not. False when there is no such element.
bool clickInPane(const WindowFixture& f, const QString& id);

} // namespace entiform
