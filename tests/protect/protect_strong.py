# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
"""entiform-protect --strong over the hand-made pages of protect_cases.py and a real site (by
default Debian's python3.11-doc): each page must give html5lib the same document but for the
empty comments it adds (text on both sides of one joined), a second run must change nothing,
and --check, with --strong or without, must find nothing readable in the result; on a page
protected without it, --check --strong lists addresses exactly when --strong changes it.

Usage: /usr/bin/python3 protect_strong.py ENTIFORM_PROTECT [CORPUS_DIR]
"""
import multiprocessing
import os
import shutil
import sys
import re
import tempfile
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import protect_cases  # noqa: E402
import protect_corpus  # noqa: E402
import protect_oracle  # noqa: E402


_MAILTO = re.compile(r"\s*mailto:", re.IGNORECASE)


def meaning(page: bytes, scripting: bool):
    """html5lib's tokens without empty comments, each run of text as one token, and mailto:
    URLs percent-decoded, as a mail client reads them."""
    tokens = []
    for token in protect_oracle.tree_tokens(page, scripting):
        if token["type"] == "Comment" and token["data"] == "":
            continue
        if isinstance(token.get("data"), list):
            token["data"] = [(name, urllib.parse.unquote(value) if _MAILTO.match(value) else value)
                             for name, value in token["data"]]
        if token["type"] in ("Characters", "SpaceCharacters"):
            if tokens and tokens[-1]["type"] == "Text":
                tokens[-1]["data"] += token["data"]
                continue
            token = {"type": "Text", "data": token["data"]}
        tokens.append(token)
    return tokens


def compare(job):
    name, original, protected = job
    for scripting in [False, True] if b"noscript" in original.lower() else [False]:
        a, b = meaning(original, scripting), meaning(protected, scripting)
        if a != b:
            first = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
            return "%s: document changed at token %d: %r != %r" % (
                name, first, a[first:first + 1], b[first:first + 1])
    return None


def readable(command, args, stdin=None):
    found = protect_oracle.parse_check(protect_oracle.run(command, args, stdin).stdout)
    return [f for f in found if f[3] is None]


def main():
    command = sys.argv[1]
    corpus = sys.argv[2] if len(sys.argv) > 2 else protect_corpus.DEFAULT_CORPUS
    failures = []
    jobs = []
    for name, page, _ in protect_cases.CASES:
        original = ("<!DOCTYPE html>" + page).encode("utf-8")
        protected = protect_oracle.run(command, ["--strong"], original).stdout
        if protect_oracle.run(command, ["--strong"], protected).stdout != protected:
            failures.append("%s: a second run changed it" % name)
        for options in ([], ["--strong"]):
            if readable(command, ["--check"] + options, protected):
                failures.append("%s: --check %s finds an address" % (name, " ".join(options)))
        # --check --strong lists what --strong would still change in a page with references.
        plain = protect_oracle.run(command, [], original).stdout
        changes = protect_oracle.run(command, ["--strong"], plain).stdout != plain
        if bool(readable(command, ["--check", "--strong"], plain)) != changes:
            failures.append("%s: --check --strong does not tell whether --strong changes it" % name)
        jobs.append((name, original, protected))
    pages = 0
    with tempfile.TemporaryDirectory() as work:
        if os.path.isdir(corpus):
            site = os.path.join(work, "site")
            shutil.copytree(corpus, site, symlinks=True)
            files = protect_corpus.html_files(site)
            pages = len(files)
            protect_oracle.run(command, ["-i", "-q", "--strong", site])
            stamps = {n: os.stat(os.path.join(site, n)).st_mtime_ns for n in files}
            again = protect_oracle.run(command, ["-i", "-v", "--strong", site])
            if again.stderr:
                failures.append("second run over the site: %r" % again.stderr[:300])
            if any(os.stat(os.path.join(site, n)).st_mtime_ns != stamps[n] for n in files):
                failures.append("the second run over the site wrote files")
            left = readable(command, ["--check", "--strong", site])
            if left:
                failures.append("--check --strong on the site finds %r" % left[:5])
            for n in files:
                with open(os.path.join(corpus, n), "rb") as a, open(os.path.join(site, n), "rb") as b:
                    original, protected = a.read(), b.read()
                if original != protected:
                    jobs.append((n, original, protected))
        with multiprocessing.Pool(os.cpu_count()) as pool:
            failures += [f for f in pool.imap_unordered(compare, jobs, chunksize=4) if f]
    for failure in failures[:50]:
        print("FAIL " + failure)
    print("%d cases and %d pages of %s, %d changed" % (
        len(protect_cases.CASES), pages, corpus, len(jobs) - len(protect_cases.CASES)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
