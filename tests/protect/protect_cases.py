# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
"""entiform-protect over hand-made pages, one for each context: each page must give html5lib
the same document after protection, a second run must change nothing, the count of addresses
protected must be the expected one, and --check must list exactly those, at their line and
column, on the original and none on the result.

Usage: /usr/bin/python3 protect_cases.py ENTIFORM_PROTECT
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import protect_oracle  # noqa: E402

A = "user@example.com"

# (name, page, addresses protected)
CASES = [
    ("text", "<p>Write to %s.</p>" % A, 1),
    ("two in a text", "<p>a.b@example.org, c-d+e@mail.example.net</p>", 2),
    ("sentence dot", "<p>Mail me.name@example.co.jp.</p>", 1),
    ("title", "<title>%s</title><p>x" % A, 1),
    ("textarea", "<textarea>\n%s</textarea>" % A, 1),
    ("double-quoted attribute", '<p title="mail %s">x</p>' % A, 1),
    ("single-quoted attribute", "<p title='%s'>x</p>" % A, 1),
    ("unquoted attribute", "<p title=%s>x</p>" % A, 1),
    ("unquoted attribute that begins with references", "<p title=&#117;&#115;er@example.com>x", 1),
    ("mailto href", '<a href="mailto:%s?subject=Hi%%20there">%s</a>' % (A, A), 2),
    ("mailto in capitals, unquoted", "<a href=MAILTO:%s>x</a>" % A, 1),
    ("mailto in area", '<map><area href="mailto:%s" alt=x></map>' % A, 1),
    ("mailto in another attribute", '<div data-link=" mailto:%s ">x</div>' % A, 1),
    ("mailto without an address", '<a href="mailto:?subject=x">x</a>', 1),
    ("userinfo of a URL", '<a href="http://%s/">x</a>' % A, 1),
    ("script", "<script>var a = '%s';</script>" % A, 0),
    ("style", "<style>/* %s */</style>" % A, 0),
    ("xmp", "<xmp>%s</xmp>" % A, 0),
    ("iframe", "<iframe>%s</iframe>" % A, 0),
    ("noembed", "<noembed>%s</noembed>" % A, 0),
    ("noframes", "<noframes>%s</noframes>" % A, 0),
    ("plaintext", "<plaintext>%s</plaintext>" % A, 0),
    # Markup to every reader without scripts: harvesters read it so.
    ("noscript in body", "<p><noscript><b title=%s>%s</b></noscript>" % (A, A), 2),
    ("noscript in head", "<head><noscript><b id=%s>%s</b></noscript></head>" % (A, A), 2),
    # With scripts on, the raw text ends at the first end tag: the rest is text of the body.
    ("noscript ends at its end tag", "<noscript><!-- </noscript> -->%s</noscript>" % A, 1),
    ("after noscript", "<noscript>x</noscript><p>%s" % A, 1),
    ("comment", "<!-- %s --><p>x" % A, 0),
    ("bogus comment", "<?x %s ?><p>x" % A, 0),
    ("CDATA in SVG", "<svg><![CDATA[%s]]></svg>" % A, 0),
    ("doctype", '<!DOCTYPE html PUBLIC "%s"><p>x' % A, 0),
    ("names", "<p data-%s=x><user@example.com>" % A, 0),
    ("end tag attribute", '<p>x</p title="%s">' % A, 0),
    ("already encoded", "<p>&#117;&#115;&#101;&#114;&#64;&#101;&#120;&#97;&#109;&#112;&#108;"
     "&#101;&#46;&#99;&#111;&#109;</p>", 0),
    ("encoded at sign", "<p>user&#64;example.com</p>", 1),
    ("hex and named", "<p>user&#x40;example&period;com and u&commat;example.org</p>", 2),
    ("reference without semicolon", "<p>user&#64example.com</p>", 1),
    ("across an entity", "<p>a&amp;b@example.com</p>", 1),
    ("legacy name in text", "<p>&notuser@example.com</p>", 1),
    ("legacy name in attribute", '<p title="&notuser@example.com">x</p>', 1),
    ("amp before letters in attribute", '<p title="x&ampuser@example.com">x</p>', 1),
    ("legacy name before equals", '<a href="?a=1&copy=user@example.com">x</a>', 1),
    ("ampersand kept", "<p>AT&T user@example.com</p>", 1),
    ("label with a digit after", "<p>me@example.org.1 <a title=a@b.example.2024>x</a></p>", 2),
    ("not addresses", "<p>user@localhost pkg@1.2.3 a@b @example.com x.@example.com</p>", 0),
    ("internationalised", "<p>ユーザー@例え.テスト and δοκιμή@παράδειγμα.δοκιμή, user@bücher.de</p>", 3),
    ("inside tags dropped from text", "<p>see a</span>user@example.com</b> now</p>", 1),
    ("address across a dropped tag", "<p>user</span>@example.com</p>", 1),
    ("foster parenting", "<table><tr>%s<td>b@example.org</td></tr></table>" % A, 2),
    ("template", "<template><p title=%s>%s</p></template>" % (A, A), 2),
    ("svg text and title", "<svg><title>%s</title><text x=1>b@example.org</text></svg>" % A, 2),
    # In SVG, script and style are markup: their references are decoded.
    ("svg script and style", "<svg><script>%s</script><style>b@example.org</style></svg>" % A, 2),
    # The strings of JSON take escapes, which every JSON reader reads as the same value.
    ("JSON-LD", '<script type="application/ld+json">{"@context": "https://schema.org",'
     ' "email": "%s", "a": [1, -2.5e3, true, null, "x b@example.org"]}</script>' % A, 2),
    ("JSON in part escaped", '<script type="application/json">'
     '{"a": "\\u0075ser\\u0040example.com \\ud83d\\ude00 \\" \\n", "b": "c@d.co"}</script>', 2),
    ("JSON with parameters and other scripts", '<script type="Application/Manifest+JSON; x=y">'
     '["%s"]</script><script>"b@example.org"</script>' % A, 1),
    ("import map", '<script type="importmap">{"imports": {"a": "%s"}}</script>' % A, 0),
    ("not JSON alone", "<script type=application/json>{'a': '%s'} // x</script>" % A, 0),
    ("JSON without a comma", '<script type="application/json">{"a" "%s"}</script>' % A, 0),
    ("JSON with a comma too many", '<script type="application/json">["%s",]</script>' % A, 0),
    ("JSON of two values", '<script type="application/json">"%s" 1</script>' % A, 0),
    ("JSON nested", '<script type="application/json">\n{"a": [{"b": "%s"}, {}, []],'
     ' "c": -0.5E+3, "d": {"e": [0, false]}}\n</script>' % A, 1),
    ("JSON with a comment opener", '<script type="application/json">["<!--", "%s"]</script>' % A, 0),
    ("JSON in SVG script", '<svg><script type="application/json">["%s"]</script></svg>' % A, 1),
    ("mathml", "<math><mi>%s</mi><annotation-xml>b@example.org</annotation-xml></math>" % A, 2),
    ("formatting element cloned", '<b title="%s"><p>one</b>two</p>' % A, 1),
    # The parser makes a label of the prompt: no node holds its source, so it stays.
    ("isindex", '<isindex prompt="%s">' % A, 0),
    ("html and body attributes moved", '<p>x<html lang="%s"><body class="b@example.org">' % A, 2),
    # A select ignores a noscript start tag, with scripts on too.
    ("select", "<select><option>%s</option><noscript>b@example.org</noscript></select>" % A, 2),
    ("capital tags", "<TITLE>%s</TITLE><SCRIPT>b@example.org</SCRIPT>" % A, 1),
    ("CR LF and byte order mark", "\ufeff<p>\r\nx\r\n%s\r\n</p>\r" % A, 1),
    ("lone CR", "<p>a\rb\r%s</p>" % A, 1),
    ("unclosed attribute at the end", '<p title="%s' % A, 0),
    ("unclosed tag and text", "<p>%s<b" % A, 1),
    ("valueless attribute", "<input disabled %s>" % A, 0),
    ("srcdoc", '<iframe srcdoc="&lt;p&gt;%s"></iframe>' % A, 1),
    ("same span twice in a table", "<table><b title=%s><tr><td>x</table>" % A, 1),
]


def main():
    command = sys.argv[1]
    failures = []
    for name, page, expected in CASES:
        original = page.encode("utf-8")
        problems = []
        done = protect_oracle.run(command, ["-v"], original)
        protected = done.stdout
        if done.returncode != 0:
            problems.append("exit %d: %s" % (done.returncode, done.stderr.decode()))
        difference = protect_oracle.first_difference(original, protected)
        if difference:
            problems.append("document changed: " + difference)
        again = protect_oracle.run(command, [], protected)
        if again.stdout != protected:
            problems.append("second run changed it: %r" % again.stdout)
        count = 0
        for line in done.stderr.decode().splitlines():
            count += int(line.split(": ")[1].split()[0])
        if count != expected:
            problems.append("%d addresses protected, not %d: %r" % (count, expected, protected))
        findings = protect_oracle.parse_check(protect_oracle.run(command, ["--check"], original).stdout)
        readable = [f for f in findings if f[3] is None]
        if len(readable) != count:
            problems.append("--check lists %d readable, protected %d" % (len(readable), count))
        for finding in findings:
            error = protect_oracle.position_error(original, finding)
            if error:
                problems.append("--check: " + error)
        after = protect_oracle.parse_check(protect_oracle.run(command, ["--check"], protected).stdout)
        if [f for f in after if f[3] is None]:
            problems.append("--check still finds %r" % after)
        if [f[2:] for f in findings if f[3]] != [f[2:] for f in after if f[3]]:
            problems.append("unreachable ones differ: %r / %r" % (findings, after))
        if problems:
            failures.append(name)
            print("FAIL %s:\n  %s" % (name, "\n  ".join(problems)))
        else:
            print("ok   %s (%d)" % (name, count))
    print("%d cases, %d failed" % (len(CASES), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
