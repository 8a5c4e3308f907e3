// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace entiform {

class PreviewBackend;

// The preview pane wb: an empty place until the first showPreview loads the engine's module and
// puts the pane into it. Until then it has no document: reads give "" and writes do nothing.
class PreviewHost : public QWidget {
    Q_OBJECT

public:
    explicit PreviewHost(std::function<QString()> inputText, QWidget* parent = nullptr);
    ~PreviewHost() override;

    // Shows this place and runs the pane's show step (the pane is made on the first call).
    void showPreview();
    bool hasDocument() const;
    void setBodyHtml(const QString& html);
    // done gets the body's content later, on this thread; "" without a document.
    void readBodyHtml(std::function<void(const QString&)> done);
    void clearBody();

    // The pane inside, nullptr before the first showPreview or when the module is missing.
    QWidget* pane() const;

    // Folders looked in for the module, in this order: the program folder, and for programs
    // inside the build tree the folder the build puts the module in.
    static QStringList moduleFolders();

private:
    bool ensureBackend();

    std::function<QString()> m_inputText;
    std::unique_ptr<PreviewBackend> m_backend;
    bool m_loadFailed = false;
};

} // namespace entiform
