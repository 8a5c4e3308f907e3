// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#pragma once

#include <QAccessibleWidget>

namespace entiform {

// The preview pane as assistive technologies see it. While the pane is not visible it lists no
// children: the engine's document keeps saying that it is showing and focused whatever its view
// does, so a hidden pane leaves it out of the tree.
class PreviewPaneAccessible : public QAccessibleWidget {
public:
    explicit PreviewPaneAccessible(QWidget* pane);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    // Tells assistive technologies that the pane's children came into the tree (shown) or left
    // it; the pane calls it when it is shown or hidden.
    static void childrenChanged(QWidget* pane, bool shown);
    // Lets the accessibility layer make this interface for every pane (once per process).
    static void install();
};

} // namespace entiform
