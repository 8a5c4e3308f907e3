// The picture export: the input text drawn in bold and saved as "address.png".
#include "frmMain.h"

#include "RenderTextPicture.h"
#include "modGDI.h"
#include "usrTextW.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

void frmMain::ExportPng()
{
    const QString fileName = QStringLiteral("address.png");
    const QImage picture = RenderTextPicture(
        txtW->Text(), m_picPNGFont, kPngColorKey, palette().color(QPalette::ButtonText).rgb());
    QString reason;
    if (SavePictureAsPng(picture, kPngColorKey, fileName, &reason) == kPngStatusOk) {
        QApplication::beep();
        return;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Entiform"),
        QStringLiteral("画像ファイルを保存できませんでした。\n%1\n%2")
            .arg(QFileInfo(fileName).absoluteFilePath(), reason),
        QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("pngErrorBox"));
    box.exec();
}
