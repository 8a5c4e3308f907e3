// The loadable module that holds the preview pane and, through it, the web engine.
#include "PreviewBackend.h"
#include "PreviewPane.h"

#include <QPointer>
#include <utility>

namespace {

// Passes the host's calls on to the pane without owning it; deleting this object leaves the pane
// alone.
class PaneBackend final : public PreviewBackend {
public:
    explicit PaneBackend(PreviewPane* pane)
        : m_pane(pane)
    {
    }

    QWidget* Widget() override { return m_pane; }
    void ShowPreview() override
    {
        if (m_pane)
            m_pane->ShowPreview();
    }
    bool HasDocument() const override { return m_pane && m_pane->HasDocument(); }
    void SetBodyHtml(const QString& html) override
    {
        if (m_pane)
            m_pane->SetBodyHtml(html);
    }
    void ReadBodyHtml(std::function<void(const QString&)> done) override
    {
        if (m_pane)
            m_pane->ReadBodyHtml(std::move(done));
    }
    void ClearBody() override
    {
        if (m_pane)
            m_pane->ClearBody();
    }

private:
    // Becomes null when the parent deletes the pane, which is why the calls above check it first.
    QPointer<PreviewPane> m_pane;
};

} // namespace

// C linkage keeps the name unmangled, so it must equal kCreatePreviewBackendSymbol, and the
// parameters must match CreatePreviewBackend, as the host's cast checks neither. The caller owns
// the returned object.
extern "C" Q_DECL_EXPORT PreviewBackend* EntiformCreatePreviewBackend(
    std::function<QString()> inputText, QWidget* parent)
{
    return new PaneBackend(new PreviewPane(std::move(inputText), parent));
}
