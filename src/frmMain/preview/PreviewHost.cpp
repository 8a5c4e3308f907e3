/*
 * Keeps the preview's place in the window and loads the web engine's module on the first
 * ShowPreview. That call goes through ensureBackend, which tries the module folders in order,
 * resolves the entry point and puts the new pane into this widget's layout. The other calls load
 * nothing: they forward to the backend if there is one and otherwise do nothing or give an empty
 * answer.
 */
#include "PreviewHost.h"

#include "PreviewBackend.h"
#include "ProgramFolder.h"
#include "WebEngineStartup.h"

#include <QDir>
#include <QLibrary>
#include <QVBoxLayout>
#include <utility>

PreviewHost::PreviewHost(std::function<QString()> inputText, QWidget* parent)
    : QWidget(parent)
    , m_inputText(std::move(inputText))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// The pane widget is a child and goes with this widget; the backend only refers to it.
PreviewHost::~PreviewHost() = default;

QStringList PreviewHost::ModuleFolders()
{
    QStringList folders { ProgramFolder() };
    // Test programs of the build tree find the module where the build puts it; an installed
    // program looks beside itself only.
    const QString buildTree = QStringLiteral(ENTIFORM_BUILD_TREE "/");
    // The slash that ends buildTree keeps a neighbour out: with a build tree /src/build, a program
    // in /src/build2 does not match.
    if (folders.first().startsWith(buildTree))
        folders.append(QStringLiteral(ENTIFORM_PREVIEW_MODULE_BUILD_DIR));
    return folders;
}

bool PreviewHost::ensureBackend()
{
    if (m_backend)
        return true;
    if (m_loadFailed)
        return false;
    // Set before the search and cleared only on success, so after a failed search later calls
    // return false at once instead of trying the folders again.
    m_loadFailed = true;
    CreateSharedGraphicsContext();
    for (const QString& folder : ModuleFolders()) {
        // Never unloaded: the pane's code must outlive the pane.
        QLibrary module(QDir(folder).filePath(QString::fromLatin1(kPreviewModuleName)));
        module.setLoadHints(QLibrary::PreventUnloadHint);
        if (!module.load())
            continue;
        auto create
            = reinterpret_cast<CreatePreviewBackend>(module.resolve(kCreatePreviewBackendSymbol));
        if (!create)
            continue;
        // m_inputText is copied, not moved: if create returns null, the next folder's module still
        // needs it.
        m_backend.reset(create(m_inputText, this));
        if (!m_backend)
            continue;
        m_backend->Widget()->setObjectName(QStringLiteral("wbPane"));
        layout()->addWidget(m_backend->Widget());
        m_loadFailed = false;
        return true;
    }
    return false;
}

void PreviewHost::ShowPreview()
{
    const bool ready = ensureBackend();
    setVisible(true);
    if (ready)
        m_backend->ShowPreview();
}

bool PreviewHost::HasDocument() const { return m_backend && m_backend->HasDocument(); }

void PreviewHost::SetBodyHtml(const QString& html)
{
    if (m_backend)
        m_backend->SetBodyHtml(html);
}

void PreviewHost::ReadBodyHtml(std::function<void(const QString&)> done)
{
    if (m_backend) {
        m_backend->ReadBodyHtml(std::move(done));
        return;
    }
    // Queued, so done runs from the event loop and not inside this call; if this widget is
    // destroyed first, done is not called.
    QMetaObject::invokeMethod(
        this, [done = std::move(done)] { done(QStringLiteral("")); }, Qt::QueuedConnection);
}

void PreviewHost::ClearBody()
{
    if (m_backend)
        m_backend->ClearBody();
}

QWidget* PreviewHost::Pane() const { return m_backend ? m_backend->Widget() : nullptr; }
