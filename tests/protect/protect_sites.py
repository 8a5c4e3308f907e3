# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
"""entiform-protect over sites as their tools make them, with the oracle of protect_corpus.py
(the same document before and after, the same value of each script of JSON, --check passing
after -i): a Hugo site whose layout writes a schema.org address in JSON-LD, a mail archive
made by MHonArc (addresses in its comments), and the pages of Apache's manual that declare
ISO-8859-1 or EUC-KR (Debian's hugo, mhonarc and apache2-doc; set-up installs them).

Usage: /usr/bin/python3 protect_sites.py ENTIFORM_PROTECT
Exits 77 (skipped) when none of the tools is installed.
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import protect_corpus  # noqa: E402

APACHE_MANUAL = "/usr/share/doc/apache2-doc/manual"

HUGO_FILES = {
    "config.toml": 'baseURL = "https://example.org/"\ntitle = "A site"\n'
                   '[params]\nemail = "editor@example.org"\n',
    "layouts/_default/baseof.html":
        '<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8"><title>{{ .Title }}</title>\n'
        '<script type="application/ld+json">{{ dict "@context" "https://schema.org" "@type" '
        '"Organization" "name" .Site.Title "email" .Site.Params.email "url" .Site.BaseURL '
        '| jsonify | safeJS }}</script>\n'
        '</head><body>{{ block "main" . }}{{ end }}\n<footer><a href="mailto:'
        '{{ .Site.Params.email }}">{{ .Site.Params.email }}</a></footer></body></html>\n',
    "layouts/_default/single.html": '{{ define "main" }}<article>{{ .Content }}</article>{{ end }}\n',
    "layouts/_default/list.html":
        '{{ define "main" }}<ul>{{ range .Pages }}<li><a href="{{ .RelPermalink }}">'
        '{{ .Title }}</a></li>{{ end }}</ul>{{ end }}\n',
    "content/posts/hello.md":
        '---\ntitle: "Hello"\n---\nWrite to <alice@example.com> or [Bob](mailto:bob@example.net),'
        ' or ask sales@example.org.\n\n<!-- draft: ask carol@example.com -->\n',
}

MBOX = """From alice@example.org Mon Jan  1 10:00:00 2024
From: Alice Example <alice@example.org>
To: list@lists.example.net
Subject: Hello
Date: Mon, 1 Jan 2024 10:00:00 +0000
Message-ID: <m1@example.org>

Write to bob@example.com or me.
--
alice@example.org

From bob@example.com Mon Jan  1 11:00:00 2024
From: Bob <bob@example.com>
To: list@lists.example.net
Subject: Re: Hello
Date: Mon, 1 Jan 2024 11:00:00 +0000
Message-ID: <m2@example.com>
In-Reply-To: <m1@example.org>

Thanks, alice@example.org.
"""


def hugo_site(work):
    source = os.path.join(work, "hugo")
    for name, text in HUGO_FILES.items():
        os.makedirs(os.path.dirname(os.path.join(source, name)), exist_ok=True)
        with open(os.path.join(source, name), "w") as f:
            f.write(text)
    subprocess.run(["hugo", "--quiet", "-s", source, "-d", os.path.join(work, "hugo-site")],
                   check=True)
    return os.path.join(work, "hugo-site")


def mhonarc_archive(work):
    archive = os.path.join(work, "archive")
    os.makedirs(archive)
    mbox = os.path.join(work, "mbox")
    with open(mbox, "w") as f:
        f.write(MBOX)
    subprocess.run(["mhonarc", "-quiet", "-outdir", archive, mbox], check=True)
    return archive


def apache_pages(work):
    """The pages of the manual that declare ISO-8859-1 or EUC-KR, each as a file of its own."""
    pages = os.path.join(work, "apache")
    for folder, _, names in os.walk(APACHE_MANUAL):
        for name in names:
            path = os.path.join(folder, name)
            if not name.endswith(".html") or os.path.islink(path):
                continue
            with open(path, "rb") as f:
                head = f.read(1024).lower()
            if b"charset=iso-8859-1" in head or b"charset=euc-kr" in head:
                target = os.path.join(pages, os.path.relpath(path, APACHE_MANUAL))
                os.makedirs(os.path.dirname(target), exist_ok=True)
                shutil.copyfile(path, target)
    return pages


def main():
    command = sys.argv[1]
    makers = []
    if shutil.which("hugo"):
        makers.append(hugo_site)
    if shutil.which("mhonarc"):
        makers.append(mhonarc_archive)
    if os.path.isdir(APACHE_MANUAL):
        makers.append(apache_pages)
    if not makers:
        print("none of hugo, mhonarc and apache2-doc is installed")
        return 77
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for make in makers:
            site = make(work)
            found, summary = protect_corpus.check_corpus(command, site)
            failures += found
            print(summary)
    for failure in failures[:50]:
        print("FAIL " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
