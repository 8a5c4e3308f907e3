// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Help texts of the members, as the designer shows them.
#include "usrTextW.h"

#include <QHash>

namespace entiform {

// Looks up a member's designer help text in a table built once, on the first call, and kept for
// the life of the process. Names must match exactly, case included: "Mode" finds its text, while
// "mode" and members without an entry, such as "ScrollBars", give an empty string. A member that
// is renamed needs its key changed here too, since nothing but the string ties the two together.
QString usrTextW::helpText(const QString& memberName)
{
    static const QHash<QString, QString> texts {
        { QStringLiteral("BackColor"),
            QStringLiteral("ｵﾌﾞｼﾞｪｸﾄ内の文字やｸﾞﾗﾌｨｯｸの表示で使用する背景色を設定します。"
                           "値の取得も可能です。") },
        { QStringLiteral("ForeColor"),
            QStringLiteral("ｵﾌﾞｼﾞｪｸﾄ内の文字やｸﾞﾗﾌｨｯｸの表示で使用する前景色を設定します。"
                           "値の取得も可能です。") },
        { QStringLiteral("Enabled"),
            QStringLiteral("ﾕｰｻﾞｰの操作で発生したｲﾍﾞﾝﾄを、ｵﾌﾞｼﾞｪｸﾄに認識させるかどうかを"
                           "設定します。値の取得も可能です。") },
        { QStringLiteral("Font"), QStringLiteral("Font ｵﾌﾞｼﾞｪｸﾄを返します。") },
        { QStringLiteral("BorderStyle"),
            QStringLiteral("ｵﾌﾞｼﾞｪｸﾄの境界線のｽﾀｲﾙを設定します。値の取得も可能です。") },
        { QStringLiteral("Refresh"), QStringLiteral("ｵﾌﾞｼﾞｪｸﾄを強制的に更新します。") },
        { QStringLiteral("MultiLine"), QStringLiteral("複数行状態の取得・設定") },
        { QStringLiteral("Text"), QStringLiteral("テキストの取得・設定") },
        { QStringLiteral("Locked"), QStringLiteral("入力や変更が可能かどうかの取得・設定") },
        { QStringLiteral("MaxLength"), QStringLiteral("入力できる最大文字数の取得・設定") },
        { QStringLiteral("Mode"),
            QStringLiteral("0=通常のテキストボックス 1=行表示 2=行・ルーラー表示") },
    };
    return texts.value(memberName);
}

} // namespace entiform
