// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// The picture export: the input text drawn in bold and saved as "address.png".
#include "frmMain.h"

#include "RenderTextPicture.h"
#include "StatusAnnouncer.h"
#include "TextPicturePng.h"
#include "TransientNotice.h"
#include "modGDI.h"
#include "usrTextW.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace entiform {

namespace {

void showPngFailure(QWidget* parent, const QString& text)
{
    QMessageBox box(
        QMessageBox::Warning, QStringLiteral("Entiform"), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("pngErrorBox"));
    box.exec();
}

} // namespace

void frmMain::exportPng()
{
    const QString fileName = QStringLiteral("address.png");
    const QString text = txtW->Text();
    // A picture that would be cut is not written: an earlier file stays as it was.
    if (!textPictureFits(text, m_picPNGFont)) {
        showPngFailure(this,
            tr("入力文字が1枚の画像に収まらないため、画像ファイルを作成しませんでした。\n"
               "画像の大きさは幅・高さともに%1ピクセル、全体で%2ピクセルまでです。\n%3")
                .arg(kMaxPictureSide)
                .arg(kMaxPicturePixels)
                .arg(QFileInfo(fileName).absoluteFilePath()));
        return;
    }
    const QRgb textColor = palette().color(QPalette::ButtonText).rgb();
    const QImage picture = renderTextPicture(text, m_picPNGFont, kPngColorKey, textColor);
    QString reason;
    if (saveTextPictureAsPng(picture, kPngColorKey, textPictureForeground(textColor, kPngColorKey),
            fileName, &reason)
        == kPngStatusOk) {
        QApplication::beep();
        const QString saved
            = tr("address.png を保存しました（%1）")
                  .arg(QDir::toNativeSeparators(QFileInfo(fileName).absolutePath()));
        m_announcer->announce(saved);
        m_notice->showMessage(saved);
        return;
    }
    showPngFailure(this,
        tr("画像ファイルを保存できませんでした。\n%1\n%2")
            .arg(QFileInfo(fileName).absoluteFilePath(), reason));
}

} // namespace entiform
