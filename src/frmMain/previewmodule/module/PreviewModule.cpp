// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The loadable module that holds the preview pane and, through it, the web engine.
#include "PreviewBackend.h"
#include "PreviewPane.h"

#include <QPointer>
#include <utility>

namespace entiform {

namespace {

// Puts the preview pane behind the PreviewBackend interface and exports a function with C linkage
// that creates both. Calls are forwarded to the pane while it exists.
class PaneBackend final : public PreviewBackend {
public:
    explicit PaneBackend(PreviewPane* pane)
        : m_pane(pane)
    {
    }

    QWidget* widget() override { return m_pane; }
    void showPreview() override
    {
        if (m_pane)
            m_pane->showPreview();
    }
    bool hasDocument() const override { return m_pane && m_pane->hasDocument(); }
    void setBodyHtml(const QString& html) override
    {
        if (m_pane)
            m_pane->setBodyHtml(html);
    }
    void readBodyHtml(std::function<void(const QString&)> done) override
    {
        // Once the pane is gone, done is dropped without being called, so a caller cannot rely on
        // an answer.
        if (m_pane)
            m_pane->readBodyHtml(std::move(done));
    }
    void clearBody() override
    {
        if (m_pane)
            m_pane->clearBody();
    }

private:
    // A parent widget deletes the pane, possibly before this object; the pointer then turns null
    // and the calls do nothing.
    QPointer<PreviewPane> m_pane;
};

} // namespace

extern "C" Q_DECL_EXPORT PreviewBackend* EntiformCreatePreviewBackend(
    std::function<QString()> inputText, QWidget* parent)
{
    return new PaneBackend(new PreviewPane(std::move(inputText), parent));
}

} // namespace entiform
