// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "PaneAccess.h"

#include "WindowFixture.h"

#include "PreviewHost.h"
#include "PreviewPane.h"

#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <memory>
#include <optional>

namespace entiform {

namespace {

// Lets a window test look into the web page of the preview: it finds the pane, runs a script in
// its document and turns an element's position into a real mouse click. The engine answers later,
// so evaluateInPane waits for it, and clickInPane builds on that.
constexpr int kWait = 30000; // generous: the engine may start slowly on a loaded machine

} // namespace

PreviewPane* paneOf(const WindowFixture& f)
{
    QWidget* pane = f.wb()->pane();
    // inherits compares class names, while qobject_cast compares meta-object addresses, which can
    // differ when the module carries its own copy of the class.
    return pane && pane->inherits(PreviewPane::staticMetaObject.className())
        ? static_cast<PreviewPane*>(pane)
        : nullptr;
}

QVariant evaluateInPane(const WindowFixture& f, const QString& script)
{
    PreviewPane* pane = paneOf(f);
    if (!pane || !pane->view())
        return {};
    // Shared with the callback, which may still run after the wait has timed out and this function
    // has returned.
    auto result = std::make_shared<std::optional<QVariant>>();
    pane->view()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
        [result](const QVariant& value) { *result = value; });
    (void)QTest::qWaitFor([&result] { return result->has_value(); }, kWait);
    return result->value_or(QVariant());
}

bool clickInPane(const WindowFixture& f, const QString& id)
{
    const QVariantList centre = evaluateInPane(f,
        QStringLiteral("(function(){var e=document.getElementById('%1');if(!e)return null;"
                       "e.scrollIntoView({block:'nearest'});var r=e.getBoundingClientRect();"
                       "return [r.left+r.width/2,r.top+r.height/2];})()")
            .arg(id))
                                    .toList();
    QWidget* target = paneOf(f) ? paneOf(f)->view()->focusProxy() : nullptr;
    if (centre.size() != 2 || !target)
        return false;
    QTest::mouseClick(target, Qt::LeftButton, {},
        QPoint(qRound(centre[0].toDouble()), qRound(centre[1].toDouble())));
    return true;
}

} // namespace entiform
