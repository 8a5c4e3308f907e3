// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace entiform {

// The preview pane as the window uses it. The pane and its web engine live in a module that is
// loaded the first time a preview is shown, so that start-up neither loads nor maps the engine.
class PreviewBackend {
public:
    virtual ~PreviewBackend() = default;
    PreviewBackend(const PreviewBackend&) = delete;
    PreviewBackend& operator=(const PreviewBackend&) = delete;
    PreviewBackend(PreviewBackend&&) = delete;
    PreviewBackend& operator=(PreviewBackend&&) = delete;

    virtual QWidget* widget() = 0;
    virtual void showPreview() = 0;
    virtual bool hasDocument() const = 0;
    virtual void setBodyHtml(const QString& html) = 0;
    virtual void readBodyHtml(std::function<void(const QString&)> done) = 0;
    virtual void clearBody() = 0;

protected:
    PreviewBackend() = default;
};

// The module's one entry point: a new pane as a child of parent. The pane widget belongs to its
// parent; the returned object only refers to it.
using CreatePreviewBackend
    = PreviewBackend* (*)(std::function<QString()> inputText, QWidget* parent);
inline constexpr char kCreatePreviewBackendSymbol[] = "EntiformCreatePreviewBackend";
inline constexpr char kPreviewModuleName[] = "entiform_preview_module";

} // namespace entiform
