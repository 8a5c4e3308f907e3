<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>entiform::CommandButtons</name>
    <message>
        <source>10進変換</source>
        <translation>Decimal</translation>
    </message>
    <message>
        <source>文字・記号を10進数表記に変換</source>
        <translation>Encode characters as decimal references</translation>
    </message>
    <message>
        <source>16進変換</source>
        <translation>Hexadecimal</translation>
    </message>
    <message>
        <source>文字・記号を16進数表記に変換</source>
        <translation>Encode characters as hexadecimal references</translation>
    </message>
    <message>
        <source>文字変換</source>
        <translation>To text</translation>
    </message>
    <message>
        <source>10進数・16進数表記から文字・記号へ変換</source>
        <translation>Turn decimal and hexadecimal references back into characters</translation>
    </message>
    <message>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>下のテキストボックスの文字をコピー</source>
        <translation>Copy the text of the lower box</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>上下のテキストボックスをクリア</source>
        <translation>Clear both boxes</translation>
    </message>
    <message>
        <source>画像作成</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>入力文字をpng画像に変換</source>
        <translation>Save the input as a PNG picture</translation>
    </message>
</context>
<context>
    <name>entiform::PreviewContextMenu</name>
    <message>
        <source>リンクのアドレスをコピー(&amp;L)</source>
        <translation>Copy &amp;Link Address</translation>
    </message>
</context>
<context>
    <name>entiform::PreviewPane</name>
    <message>
        <source>プレビューを表示しています</source>
        <translation>Showing the preview</translation>
    </message>
</context>
<context>
    <name>entiform::SplitterBar</name>
    <message>
        <source>分割バー</source>
        <translation>Splitter</translation>
    </message>
</context>
<context>
    <name>entiform::TextBox</name>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>すべて選択(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
</context>
<context>
    <name>entiform::VersionText</name>
    <message>
        <source>作者 ミルテア</source>
        <translation>Author: Miltea</translation>
    </message>
</context>
<context>
    <name>entiform::frmMain</name>
    <message>
        <source>入力</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>変換結果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>入力と変換結果をクリアしました</source>
        <translation>Cleared the input and the result</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>全て選択(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>オプション(&amp;O)</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>改行は&lt;br&gt;に変換(&amp;B)</source>
        <translation>Line &amp;breaks as &lt;br&gt;</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>ReadMeを開く(&amp;R)...</source>
        <translation>Open the &amp;ReadMe...</translation>
    </message>
    <message>
        <source>作者のHPへ(&amp;H)</source>
        <translation>The author&apos;s &amp;home page</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;V)...</source>
        <translation>&amp;About Entiform...</translation>
    </message>
    <message>
        <source>自動更新(&amp;U)...</source>
        <translation>&amp;Update...</translation>
    </message>
    <message>
        <source>&lt;a&gt;タグのリンクに変換(&amp;A)</source>
        <translation>As an &lt;a&gt; &amp;link</translation>
    </message>
    <message>
        <source>&lt;a&gt;タグのメールリンクに変換(&amp;B)</source>
        <translation>As an &lt;a&gt; &amp;mail link</translation>
    </message>
    <message>
        <source>JavaScriptのリンクに変換(&amp;C)</source>
        <translation>As a &amp;JavaScript link</translation>
    </message>
    <message>
        <source>JavaScriptのメールリンクに変換(&amp;D)</source>
        <translation>As a Java&amp;Script mail link</translation>
    </message>
    <message>
        <source>入力文字が1枚の画像に収まらないため、画像ファイルを作成しませんでした。
画像の大きさは幅・高さともに%1ピクセル、全体で%2ピクセルまでです。
%3</source>
        <translation>The input does not fit into one picture: no picture file was made.
A picture is at most %1 pixels wide and %1 pixels high, and %2 pixels in all.
%3</translation>
    </message>
    <message>
        <source>画像ファイルを保存できませんでした。
%1
%2</source>
        <translation>Could not save the picture file.
%1
%2</translation>
    </message>
    <message numerus="yes">
        <source>変換結果 %n 文字</source>
        <translation>
            <numerusform>Result: %n character</numerusform>
            <numerusform>Result: %n characters</numerusform>
        </translation>
    </message>
    <message>
        <source>プレビューを表示しました</source>
        <translation>Preview shown</translation>
    </message>
    <message>
        <source>コピーする文字がありません</source>
        <translation>Nothing to copy</translation>
    </message>
    <message numerus="yes">
        <source>コピーしました %n 文字</source>
        <translation>
            <numerusform>Copied %n character</numerusform>
            <numerusform>Copied %n characters</numerusform>
        </translation>
    </message>
    <message>
        <source>address.png を保存しました（%1）</source>
        <translation>Saved address.png (%1)</translation>
    </message>
</context>
</TS>
