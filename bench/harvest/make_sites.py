# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
"""Two generated sites with addresses where their authors write them, built by Debian's hugo
and sphinx-build: bare addresses in prose, autolinks, mail links with other text, lists.

Usage: make_sites.py FOLDER   (writes FOLDER/hugo and FOLDER/sphinx, the built HTML)
"""
import os
import subprocess
import sys

PEOPLE = ["ada", "brian", "chen.wei", "dora-k", "emil_s", "fatima+web", "gus", "hana"]
DOMAINS = ["example.com", "example.org", "mail.example.net", "example.co.uk"]


def addresses(page):
    return ["%s%d@%s" % (PEOPLE[(page + i) % len(PEOPLE)], page, DOMAINS[(page + i) % len(DOMAINS)])
            for i in range(4)]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


LAYOUT = """<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>{{ .Title }}</title></head>
<body><header><a href="/">Home</a></header><main>{{ .Content }}</main>
<footer>Site: {{ .Site.Params.contact }}</footer></body></html>
"""
LIST = """<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>{{ .Title }}</title></head>
<body><ul>{{ range .Pages }}<li><a href="{{ .RelPermalink }}">{{ .Title }}</a></li>{{ end }}</ul>
</body></html>
"""


def hugo(folder, pages):
    source = folder + "-source"
    write(os.path.join(source, "config.toml"),
          'baseURL = "/"\ntitle = "Site"\ndisableKinds = ["taxonomy", "term", "RSS", "sitemap"]\n'
          '[params]\ncontact = "webmaster@example.com"\n'
          '[markup.goldmark.renderer]\nunsafe = true\n')
    write(os.path.join(source, "layouts", "_default", "single.html"), LAYOUT)
    write(os.path.join(source, "layouts", "_default", "list.html"), LIST)
    write(os.path.join(source, "layouts", "index.html"), LIST)
    for page in range(pages):
        a, b, c, d = addresses(page)
        write(os.path.join(source, "content", "page%d.md" % page),
              '---\ntitle: "Page %d"\n---\n\nWrite to %s about *this* page.\n\n'
              "Or use <%s>, or [the office](mailto:%s?subject=Page%%20%d).\n\n"
              "- Sales: %s\n- Help: [%s](mailto:%s)\n"
              % (page, a, b, c, page, d, a, a))
    subprocess.run(["hugo", "--quiet", "-s", source, "-d", folder], check=True)


def sphinx(folder, pages):
    source = folder + "-source"
    write(os.path.join(source, "conf.py"), 'project = "Site"\nhtml_theme = "alabaster"\n')
    toc = "\n".join("   page%d" % page for page in range(pages))
    write(os.path.join(source, "index.rst"), "Site\n====\n\n.. toctree::\n\n%s\n" % toc)
    for page in range(pages):
        a, b, c, d = addresses(page)
        write(os.path.join(source, "page%d.rst" % page),
              "Page %d\n=======\n\nWrite to %s about *this* page.\n\n"
              "Or use `the office <mailto:%s?subject=Page%%20%d>`_, or mail %s.\n\n"
              "* Sales: %s\n* Help: `%s <mailto:%s>`_\n"
              % (page, a, c, page, b, d, a, a))
    subprocess.run(["sphinx-build", "-q", "-b", "html", source, folder], check=True)


def main():
    folder = sys.argv[1]
    pages = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    hugo(os.path.join(folder, "hugo"), pages)
    sphinx(os.path.join(folder, "sphinx"), pages)


if __name__ == "__main__":
    main()
