# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
"""What entiform-protect must keep: the page an independent HTML5 parser (html5lib) builds, and
the value an independent JSON parser (Python's json) reads from each script of JSON.

Run with Debian's /usr/bin/python3 (python3-html5lib). Shared by the hand-made cases and the
corpus test.
"""
import html
import json
import re
import subprocess

import html5lib
import html5lib._inputstream

_WALKER = html5lib.getTreeWalker("etree")


def page_encoding(page: bytes):
    """The Python codec of the encoding the page's meta elements declare (html5lib's own
    pre-scan), or UTF-8 when it declares none or begins with UTF-8's byte order mark."""
    if page.startswith(b"\xef\xbb\xbf"):
        return "utf-8"
    stream = html5lib._inputstream.HTMLBinaryInputStream(page, useChardet=False)
    stream.rawStream.seek(0)
    declared = stream.detectEncodingMeta()
    return declared.codec_info.name if declared else "utf-8"


def is_json_type(attributes):
    kind = dict((name[1], value) for name, value in attributes).get("type", "")
    kind = kind.split(";")[0].strip().lower()
    return kind in ("application/json", "text/json") or (
        kind.startswith("application/") and kind.endswith("+json"))


def json_value(text):
    """What a JSON reader reads from a script's text, or the text when it is not JSON."""
    try:
        return ("json", json.loads(text))
    except ValueError:
        return ("text", text)


def tree_tokens(page: bytes, scripting: bool, encoding="utf-8"):
    """The page as html5lib's tree walker gives it: every node with its decoded text and
    attribute values, so that two pages compare equal when they mean the same. The text of a
    script of JSON is the value it holds; with scripting, the raw text of noscript, which no
    reader without scripts sees as such, is left out."""
    parser = html5lib.HTMLParser(tree=html5lib.getTreeBuilder("etree"))
    tree = parser.parse(page, scripting=scripting, transport_encoding=encoding)
    tokens = []
    inside = None  # "json" or "noscript" while in such an element
    text = []
    for token in _WALKER(tree):
        token = dict(token)
        if inside and token["type"] in ("Characters", "SpaceCharacters"):
            text.append(token["data"])
            continue
        if inside:
            if inside == "json":
                tokens.append({"type": "JSON", "data": json_value("".join(text))})
            inside = None
            text = []
        if "data" in token and isinstance(token["data"], dict):
            attributes = token["data"]
            token["data"] = sorted(attributes.items(), key=repr)
            if token.get("name") == "script" and token.get("namespace", "").endswith("xhtml") \
                    and is_json_type(attributes.items()):
                inside = "json"
        if token["type"] == "StartTag" and token.get("name") == "noscript" and scripting:
            inside = "noscript"
        tokens.append(token)
    return tokens


def first_difference(original: bytes, protected: bytes):
    """None when both pages give the same document (with scripts off, and on when the page
    has a noscript), each read in the encoding the original declares, else a short
    description of the first difference."""
    encoding = page_encoding(original)
    modes = [False, True] if b"noscript" in original.lower() else [False]
    for scripting in modes:
        a = tree_tokens(original, scripting, encoding)
        b = tree_tokens(protected, scripting, encoding)
        if a == b:
            continue
        for i, (x, y) in enumerate(zip(a, b)):
            if x != y:
                return "scripting=%s token %d: %r != %r" % (scripting, i, x, y)
        return "scripting=%s: %d tokens != %d" % (scripting, len(a), len(b))
    return None


def run(command, args, stdin=None):
    return subprocess.run([command] + args, input=stdin, capture_output=True, check=False)


_FINDING = re.compile(rb"^(.*):(\d+):(\d+): (.*?)( \((in .*|beside .*)\))?$")


def parse_check(output: bytes):
    """The lines of --check as (line, column, address, note or None)."""
    findings = []
    for line in output.splitlines():
        match = _FINDING.match(line)
        if not match:
            raise ValueError("not a --check line: %r" % line)
        note = match.group(6).decode() if match.group(6) else None
        findings.append((int(match.group(2)), int(match.group(3)), match.group(4).decode(), note))
    return findings


def source_lines(page: bytes):
    text = page.decode(page_encoding(page), errors="replace")
    if text.startswith("\ufeff"):
        text = text[1:]
    return re.split(r"\r\n|\r|\n", text)


def position_error(page: bytes, finding):
    """None when the address of a --check line starts at its line and column, read as HTML
    reads text (a reference there stands for its first character)."""
    line, column, address, note = finding
    lines = source_lines(page)
    if line < 1 or line > len(lines) or column < 1:
        return "position %d:%d outside the page" % (line, column)
    rest = lines[line - 1][column - 1 :]
    # As text, or as an attribute value (where "&not" before a letter stays as written), with
    # any tags the parser dropped from the text left out, or as a JSON string.
    readings = [rest, html.unescape(re.sub(r"<[^>]*>", "", rest)[: 12 * len(address) + 16]),
                re.sub(r"\\u([0-9a-fA-F]{4})", lambda m: chr(int(m.group(1), 16)), rest)]
    if not any(reading.startswith(address) for reading in (readings[:1] if note else readings)):
        return "%d:%d holds %r, not %r" % (line, column, rest[:40], address)
    return None
