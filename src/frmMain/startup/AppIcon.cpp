#include "AppIcon.h"

QIcon appIcon()
{
    // The images live in this static library: naming their initialiser keeps them linked in.
    Q_INIT_RESOURCE(icons);
    QIcon icon;
    for (int size : { 16, 32, 48, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/icons/entiform-%1.png").arg(size), QSize(size, size));
    return icon;
}
