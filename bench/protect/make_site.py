# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
"""Writes a generated site: COUNT pages in three sizes (small, medium, large, about 4, 40 and
400 KiB) into folders of their size, each like a generator's output: a head with styles and a
script, navigation, paragraphs with e-mail addresses in text, attributes and mailto links,
tables, comments. The same site for the same arguments.

Usage: python3 make_site.py FOLDER [COUNT]
"""
import os
import random
import sys

SIZES = [("small", 0.80, 4 << 10), ("medium", 0.18, 40 << 10), ("large", 0.02, 400 << 10)]

WORDS = ("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor "
         "incididunt ut labore et dolore magna aliqua 日本語 の テキスト café naïve").split()


def paragraph(rng, number):
    words = " ".join(rng.choice(WORDS) for _ in range(rng.randint(20, 60)))
    kind = rng.randrange(6)
    name = "user%d" % rng.randrange(100000)
    if kind == 0:
        return "<p>%s Write to %s@example.org for help.</p>\n" % (words, name)
    if kind == 1:
        return ('<p>%s <a href="mailto:%s@example.com?subject=Page%%20%d">%s@example.com</a></p>\n'
                % (words, name, number, name))
    if kind == 2:
        return '<p title="%s &amp; more">%s &lt;b&gt; &copy; 2024</p>\n' % (words[:40], words)
    if kind == 3:
        return ("<table class=data><tr><th>Name<th>Mail</tr><tr><td>%s<td>%s@mail.example.net"
                "</tr></table>\n" % (name, name))
    if kind == 4:
        return "<!-- contact %s@example.org --><ul><li>%s</li><li>%s</li></ul>\n" % (
            name, words[:80], words[80:160])
    return "<pre><code>%s</code></pre>\n" % words.replace("a", "&amp;")


def page(rng, number, size):
    head = ("<!DOCTYPE html>\n<html lang=en>\n<head>\n<meta charset=\"utf-8\">\n"
            "<title>Page %d</title>\n<style>body { font: 1em sans-serif } p { margin: 0 }</style>\n"
            "<script>var contact = 'webmaster@example.org';</script>\n</head>\n<body>\n"
            "<nav><a href=\"/\">Home</a> <a href=\"/about.html\">About</a></nav>\n<main>\n" % number)
    parts = [head]
    length = len(head)
    while length < size:
        part = paragraph(rng, number)
        parts.append(part)
        length += len(part.encode())
    parts.append("</main>\n<footer>Contact: info@example.com</footer>\n</body>\n</html>\n")
    return "".join(parts)


def main():
    folder = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    rng = random.Random(1)
    number = 0
    for name, share, size in SIZES:
        os.makedirs(os.path.join(folder, name), exist_ok=True)
        for _ in range(max(1, round(count * share))):
            with open(os.path.join(folder, name, "page%05d.html" % number), "w") as f:
                f.write(page(rng, number, size))
            number += 1


if __name__ == "__main__":
    main()
