#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QFileInfo>

QString programFolder()
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    const QString real = exe.canonicalFilePath();
    return real.isEmpty() ? QCoreApplication::applicationDirPath() : QFileInfo(real).absolutePath();
}
