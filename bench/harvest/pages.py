# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
"""The small pages of the gauntlet: each address planted where authors put them, with where a
visitor must read it: in the text a person sees ("text") and in a mail link's target ("link")."""

_HEAD = '<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8"><title>%s</title></head>\n<body>\n'
_TAIL = "</body></html>\n"

# name, body, {address: places}
PAGES = [
    ("text", "<p>Write to alice@example.com about the meeting.</p>\n",
     {"alice@example.com": {"text"}}),
    ("link", '<p>Mail <a href="mailto:bob@example.org">bob@example.org</a> today.</p>\n',
     {"bob@example.org": {"text", "link"}}),
    ("link-named", '<p><a href="mailto:carol.smith@example.net?subject=Hello%20there">'
     "Write to Carol</a></p>\n",
     {"carol.smith@example.net": {"link"}}),
    ("list", "<ul>\n<li>Sales: dave+sales@shop.example.co.uk</li>\n"
     '<li>Support: <a href="MAILTO:erin_s@help.example.com">erin_s@help.example.com</a></li>\n'
     "</ul>\n",
     {"dave+sales@shop.example.co.uk": {"text"}, "erin_s@help.example.com": {"text", "link"}}),
    ("table", "<table><tr><th>Name</th><th>Mail</th></tr>\n"
     "<tr><td>Frank</td><td>frank-o@example.com</td></tr></table>\n",
     {"frank-o@example.com": {"text"}}),
    ("inline", "<p>Ask <em>grace@example.org</em> or see <code>heidi@example.io</code>.</p>\n",
     {"grace@example.org": {"text"}, "heidi@example.io": {"text"}}),
    ("encoded", "<p>Already half done: ivan&#64;example.com.</p>\n",
     {"ivan@example.com": {"text"}}),
    ("cc", '<p><a href="mailto:judy@example.com?cc=mallory@example.com">judy@example.com</a></p>\n',
     {"judy@example.com": {"text", "link"}, "mallory@example.com": {"link"}}),
]


def page_html(name, body):
    return (_HEAD % name + body + _TAIL).encode("utf-8")


def write_pages(folder):
    """Writes NAME.html for each page into folder; returns {file name: {address: places}}."""
    import os

    os.makedirs(folder, exist_ok=True)
    planted = {}
    for name, body, addresses in PAGES:
        with open(os.path.join(folder, name + ".html"), "wb") as f:
            f.write(page_html(name, body))
        planted[name + ".html"] = addresses
    return planted
