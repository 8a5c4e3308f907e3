// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "BodyScripts.h"
#include "ChromiumFlags.h"
#include "EngineLog.h"
#include "NavigationAllowed.h"
#include "RequestPolicy.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace entiform;

namespace {

// Runs the preview's decision and text functions on fixed inputs, without a pane or a running
// engine. One group decides which links and requests may pass. Another builds the JavaScript that
// carries the body and the style sheet into the page, where each literal has to give back the same
// text. The rest covers the engine's command-line flags and the choice of its log messages.
TEST(NavigationAllowed, FollowsTheFilter)
{
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        { "http:///", true },
        { "x#http:///", true },
        { "about:blank#http:///", true },
        { "https://example.com/?next=http:///", true },
        { "HTTP:///", false }, // the search is case-sensitive
        { "http://", false },
        { "http://example.com/", false },
        { "https://example.com/", false },
        { "ftp://example.com/", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "about:blank", false },
        { "about:Blank", false },
        { "data:text/html,x", false },
        { "mailto:a@b", true },
        { "MAILTO:a@b", true },
        { "MailTo:", true },
        { "mailto:", true },
        { "mailto", false }, // shorter than seven characters: compared whole
        { "mail", false },
        { "m", false },
        { "", false },
        { " mailto:a@b", false },
        { "mailtox:a@b", false },
        { "xmailto:a@b", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(navigationAllowed(QString::fromUtf8(c.url)), c.allowed) << c.url;
}

TEST(NavigationAllowed, OnlyAsciiLettersLowerForMailto)
{
    EXPECT_FALSE(navigationAllowed(QString::fromUtf8("MA\u0130LTO:a@b"))); // dotted capital I
    EXPECT_FALSE(navigationAllowed(QString::fromUtf8("\uFF4Dailto:a@b"))); // full-width m
    EXPECT_TRUE(isMailtoUrl("mAiLtO:x"));
    EXPECT_FALSE(isMailtoUrl("http:///"));
}

QString parsedJsonString(const QString& literal)
{
    // The brackets make the literal an array, which the parser takes as a whole document. A
    // malformed literal gives an empty string, which no caller expects.
    const QJsonDocument document = QJsonDocument::fromJson(('[' + literal + ']').toUtf8());
    return document.array().at(0).toString();
}

TEST(JsStringLiteral, EscapesWhatEndsOrBreaksALiteral)
{
    // Half of a surrogate pair has no UTF-8 form, so a lone one is written as an escape, and so
    // are two halves in the wrong order; a proper pair stays as it is.
    const struct {
        QString text;
        QString literal;
    } cases[] = {
        { "", R"("")" },
        { "abc", R"("abc")" },
        { R"(a"b)", R"("a\"b")" },
        { R"(a\b)", R"("a\\b")" },
        { "\r\n\t", R"("\r\n\t")" },
        { QString(QChar(0)) + QChar(0x1F), R"("\u0000\u001f")" },
        { QString(QChar(0x2028)) + QChar(0x2029), R"("\u2028\u2029")" },
        { "'</script>", R"("'</script>")" },
        { QString::fromUtf8("山田😀"), QString::fromUtf8("\"山田😀\"") },
        { QString(QChar(0xD800)) + 'x', R"("\ud800x")" },
        { QString('x') + QChar(0xDC00), R"("x\udc00")" },
        { QString(QChar(0xDC00)) + QChar(0xD800), R"("\udc00\ud800")" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(jsStringLiteral(c.text), c.literal) << c.literal.toStdString();
}

TEST(JsStringLiteral, ReadsBackAsTheSameText)
{
    // Unless its quotes are escaped, the first text would close the literal and the call and run
    // alert(1). References such as &#12354; must come back undecoded.
    const QString texts[] = {
        R"(");alert(1);(")",
        QString::fromUtf8("<b>&#12354;</b>\\\r\n\"'\u00e9\u3042😀"),
        QString(QChar(1)) + QChar(0x7F) + QChar(0xFEFF),
    };
    for (const QString& text : texts)
        EXPECT_EQ(parsedJsonString(jsStringLiteral(text)), text) << text.toStdString();
}

TEST(BodyWriteScripts, ShortTextIsOneScriptWithOneLiteral)
{
    const QStringList scripts = bodyWriteScripts(u"<b>x</b>", 100);
    ASSERT_EQ(scripts.size(), 1);
    EXPECT_TRUE(scripts[0].endsWith(QStringLiteral("(\"<b>x</b>\")")));
    // The writer comes from the program's resources.
    EXPECT_TRUE(scripts[0].contains(QStringLiteral("function writeBody(markup)")));
    EXPECT_EQ(bodyWriteScripts(u"", 100).size(), 1);
}

TEST(BodyWriteScripts, LongTextGoesInPiecesThatJoinToIt)
{
    const QString text = QString::fromUtf8("ab😀cd\"e\\f😀");
    // The text has 12 UTF-16 units, with the pairs at 2-3 and 10-11. Pieces of 1 cut both pairs
    // and pieces of 3 cut the first; 2 and 5 cut neither.
    for (qsizetype chunk : { 1, 2, 3, 5 }) {
        const QStringList scripts = bodyWriteScripts(text, chunk);
        // The piece count rounds up, and one more script comes before the pieces and one after: a
        // size of 5 gives 16 / 5 = 3 pieces and 5 scripts.
        ASSERT_EQ(scripts.size(), (text.size() + chunk - 1) / chunk + 2) << chunk;
        QString joined;
        for (qsizetype i = 1; i + 1 < scripts.size(); ++i) {
            const QString& script = scripts[i];
            const qsizetype open = script.indexOf(u'(');
            ASSERT_TRUE(script.endsWith(u");")) << script.toStdString();
            // Takes what lies between the bracket and the closing ");": f("ab"); has 8 characters
            // and its bracket at 1, so 4 are taken from 2, giving "ab" with its quotes.
            const QString literal = script.mid(open + 1, script.size() - open - 3);
            // A piece that cuts a pair holds a lone surrogate, written as an escape.
            joined += literal.mid(1, literal.size() - 2);
        }
        EXPECT_EQ(parsedJsonString(u'"' + joined + u'"'), text) << chunk;
    }
}

TEST(StyleSheetScript, CarriesTheRulesExactly)
{
    // The quotes are part of the search, so the rules must be a whole literal with nothing before
    // or after them.
    EXPECT_TRUE(
        styleSheetScript().contains(QStringLiteral("\"body{margin: 2; font-size: x-small ;}\"")));
    EXPECT_TRUE(styleSheetScript().contains(QStringLiteral("\"style.css\"")));
}

TEST(WithChromiumFlags, AddsQuietFlagsAndKeepsTheUsers)
{
    const QByteArray plain = withChromiumFlags("", false);
    EXPECT_TRUE(plain.startsWith("--disable-background-networking"));
    EXPECT_TRUE(plain.contains("--disable-component-update"));
    EXPECT_FALSE(plain.contains("--disable-gpu"));
    EXPECT_TRUE(withChromiumFlags("", true).endsWith(" --disable-gpu"));

    // The user's flags are trimmed and go first, and a flag already among them is not added again.
    const QByteArray user = withChromiumFlags("  --lang=ja --disable-gpu ", true);
    EXPECT_TRUE(user.startsWith("--lang=ja --disable-gpu --disable-background-networking"));
    EXPECT_EQ(user.count("--disable-gpu"), 1);

    // A flag with a value counts as the same flag, so no second one without a value follows it.
    const QByteArray valued = withChromiumFlags("--disable-component-update=1", false);
    EXPECT_EQ(valued.count("--disable-component-update"), 1);
    // Flags added before are found again, so a second pass changes nothing.
    EXPECT_EQ(withChromiumFlags(plain, false), plain);
}

TEST(WithChromiumFlags, QuietLogsOnlyWhatEndsTheEngine)
{
    EXPECT_TRUE(withChromiumFlags("", false, true).endsWith(" --log-level=3"));
    EXPECT_FALSE(withChromiumFlags("", false, false).contains("--log-level"));
    const QByteArray user = withChromiumFlags("--log-level=0", false, true);
    EXPECT_EQ(user.count("--log-level"), 1);
    EXPECT_TRUE(user.startsWith("--log-level=0 "));
}

TEST(IsEngineStartMessage, OnlyTheEnginesReportsOfItsStart)
{
    const QString sandbox = QStringLiteral("Sandboxing disabled by user.");
    const QString setUp = QStringLiteral("\n\nGL Type: disabled\nSurface Type: OpenGL\n");
    EXPECT_TRUE(isEngineStartMessage(QtInfoMsg, "default", sandbox));
    EXPECT_TRUE(isEngineStartMessage(QtInfoMsg, nullptr, sandbox));
    EXPECT_TRUE(isEngineStartMessage(QtInfoMsg, "qt.webenginecontext", setUp));
    EXPECT_TRUE(isEngineStartMessage(QtDebugMsg, "qt.webenginecontext", setUp));
    // Warnings stay, and so does whatever else the program or Qt says.
    EXPECT_FALSE(isEngineStartMessage(QtWarningMsg, "qt.webenginecontext", setUp));
    EXPECT_FALSE(isEngineStartMessage(QtWarningMsg, "default", sandbox));
    EXPECT_FALSE(isEngineStartMessage(QtInfoMsg, "default", QStringLiteral("Sandboxing")));
    EXPECT_FALSE(isEngineStartMessage(QtInfoMsg, "qt.qpa.xcb", setUp));
    EXPECT_FALSE(isEngineStartMessage(QtCriticalMsg, "default", QStringLiteral("x")));
}

TEST(RequestStaysLocal, OnlyLocalSchemesPass)
{
    // Schemes are let through by name, so an unfamiliar one such as gopher and an empty URL are
    // refused too.
    const struct {
        const char* url;
        bool local;
    } cases[] = {
        { "about:blank", true },
        { "data:image/png;base64,AAAA", true },
        { "blob:null/1234", true },
        { "http://example.com/", false },
        { "https://example.com/", false },
        { "ftp://example.com/", false },
        { "ws://example.com/", false },
        { "wss://example.com/", false },
        { "file:///etc/passwd", false },
        { "qrc:/x", false },
        { "gopher://example.com/", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(requestStaysLocal(QUrl(QString::fromUtf8(c.url))), c.local) << c.url;
    for (const char* scheme : { "http", "https", "ftp", "ws", "wss" })
        EXPECT_TRUE(isNetworkScheme(QString::fromUtf8(scheme))) << scheme;
    // The two questions differ: file is no network scheme, yet requestStaysLocal refuses it.
    EXPECT_FALSE(isNetworkScheme(QStringLiteral("file")));
}

} // namespace
