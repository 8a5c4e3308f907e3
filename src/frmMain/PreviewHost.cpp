// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "PreviewHost.h"

#include "PreviewBackend.h"
#include "ProgramFolder.h"
#include "WebEngineStartup.h"

#include <QDir>
#include <QLibrary>
#include <QVBoxLayout>
#include <utility>

namespace entiform {

PreviewHost::PreviewHost(std::function<QString()> inputText, QWidget* parent)
    : QWidget(parent)
    , m_inputText(std::move(inputText))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// The pane widget is a child and goes with this widget; the backend only refers to it.
PreviewHost::~PreviewHost() = default;

QStringList PreviewHost::moduleFolders()
{
    QStringList folders { programFolder() };
    // Test programs of the build tree find the module where the build puts it; an installed
    // program looks beside itself only.
    const QString buildTree = QStringLiteral(ENTIFORM_BUILD_TREE "/");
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
    m_loadFailed = true;
    createSharedGraphicsContext();
    for (const QString& folder : moduleFolders()) {
        // Never unloaded: the pane's code must outlive the pane.
        QLibrary module(QDir(folder).filePath(QString::fromLatin1(kPreviewModuleName)));
        module.setLoadHints(QLibrary::PreventUnloadHint);
        if (!module.load())
            continue;
        auto create
            = reinterpret_cast<CreatePreviewBackend>(module.resolve(kCreatePreviewBackendSymbol));
        if (!create)
            continue;
        m_backend.reset(create(m_inputText, this));
        if (!m_backend)
            continue;
        m_backend->widget()->setObjectName(QStringLiteral("wbPane"));
        layout()->addWidget(m_backend->widget());
        m_loadFailed = false;
        return true;
    }
    return false;
}

void PreviewHost::showPreview()
{
    const bool ready = ensureBackend();
    setVisible(true);
    if (ready)
        m_backend->showPreview();
}

bool PreviewHost::hasDocument() const { return m_backend && m_backend->hasDocument(); }

void PreviewHost::setBodyHtml(const QString& html)
{
    if (m_backend)
        m_backend->setBodyHtml(html);
}

void PreviewHost::readBodyHtml(std::function<void(const QString&)> done)
{
    if (m_backend) {
        m_backend->readBodyHtml(std::move(done));
        return;
    }
    QMetaObject::invokeMethod(
        this, [done = std::move(done)] { done(QStringLiteral("")); }, Qt::QueuedConnection);
}

void PreviewHost::clearBody()
{
    if (m_backend)
        m_backend->clearBody();
}

QWidget* PreviewHost::pane() const { return m_backend ? m_backend->widget() : nullptr; }

} // namespace entiform
