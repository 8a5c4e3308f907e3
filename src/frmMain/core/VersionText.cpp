// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "VersionText.h"

#include <QCoreApplication>

namespace entiform {

// Builds the one-line version text, in which only the author part is translated: "Entiform" with
// 1, 2 and 3 begins "Entiform Ver1.2.3".
QString versionText(const QString& title, int major, int minor, int revision)
{
    return title + QStringLiteral(" Ver") + QString::number(major) + u'.' + QString::number(minor)
        + u'.' + QString::number(revision) + u'\t'
        + QCoreApplication::translate("entiform::VersionText", "作者 ミルテア");
}

} // namespace entiform
