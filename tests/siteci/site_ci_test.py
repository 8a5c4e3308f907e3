#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
"""A site's CI as the README sets it up: the example job's entiform-protect commands, and the
pre-commit hook's entry on the files its pattern takes, run on a generated site.

Usage: site_ci_test.py SOURCE_DIR ENTIFORM_PROTECT
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

PAGES = {
    "index.html": '<!doctype html><title>Home</title>\n'
                  '<p>Write to <a href="mailto:me@example.org">me@example.org</a>.</p>\n',
    "blog/2026/post.html": '<!doctype html><title>Post</title>\n'
                           '<p lang="ja">連絡先: info@example.jp</p>\n',
    "about/index.htm": '<!doctype html><title>About</title><p>No address here.</p>\n',
    "css/site.css": "body { color: black }\n",
    "robots.txt": "User-agent: *\n",
}


def make_site(folder):
    for name, text in PAGES.items():
        path = os.path.join(folder, "public", name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as page:
            page.write(text)


def job_commands(source):
    """The example job's lines that run entiform-protect."""
    with open(os.path.join(source, "docs", "ci", "gitlab-ci.yml"), encoding="utf-8") as job:
        lines = [re.sub(r"^\s*-\s*", "", line).rstrip() for line in job
                 if re.match(r"^\s*-\s*entiform-protect\b", line)]
    if not lines:
        sys.exit("FAIL: the example job runs no entiform-protect")
    return lines


def hook(source):
    """entry and files of the pre-commit hook."""
    with open(os.path.join(source, ".pre-commit-hooks.yaml"), encoding="utf-8") as hooks:
        text = hooks.read()
    fields = dict(re.findall(r"^\s+(entry|files): (.+)$", text, re.MULTILINE))
    if "entry" not in fields or "files" not in fields or "language: system" not in text:
        sys.exit("FAIL: .pre-commit-hooks.yaml has no system hook with entry and files")
    return fields["entry"].split(), re.compile(fields["files"])


def run_hook(folder, entry, pattern, env):
    """The hook as pre-commit runs it: its entry with the files the pattern takes."""
    files = sorted(os.path.relpath(os.path.join(root, name), folder)
                   for root, _, names in os.walk(os.path.join(folder, "public"))
                   for name in names if pattern.search(name))
    return subprocess.run(entry + files, cwd=folder, env=env, capture_output=True, text=True)


def main():
    source, protect = sys.argv[1], os.path.abspath(sys.argv[2])
    failures = []
    with tempfile.TemporaryDirectory() as work:
        bin_dir = os.path.join(work, "bin")
        os.makedirs(bin_dir)
        os.symlink(protect, os.path.join(bin_dir, "entiform-protect"))
        env = dict(os.environ, PATH=bin_dir + os.pathsep + os.environ.get("PATH", ""))
        site = os.path.join(work, "site")
        make_site(site)
        entry, pattern = hook(source)

        # Before: the check and the hook fail, naming both readable addresses.
        before = run_hook(site, entry, pattern, env)
        if before.returncode != 1 or "info@example.jp" not in before.stdout:
            failures.append(f"the hook passes an unprotected site: {before.returncode} "
                            f"{before.stdout!r} {before.stderr!r}")

        # The job's commands protect the site and then pass.
        for command in job_commands(source):
            result = subprocess.run(["sh", "-ec", command], cwd=site, env=env,
                                    capture_output=True, text=True)
            if result.returncode != 0:
                failures.append(f"'{command}' exits {result.returncode}: {result.stderr!r}")
        with open(os.path.join(site, "public", "index.html"), encoding="utf-8") as page:
            if "me@example.org" in page.read():
                failures.append("index.html still shows its address")
        with open(os.path.join(site, "public", "css", "site.css"), encoding="utf-8") as style:
            if style.read() != PAGES["css/site.css"]:
                failures.append("a file that is no page was changed")

        # After: the hook passes too.
        after = run_hook(site, entry, pattern, env)
        if after.returncode != 0:
            failures.append(f"the hook fails on the protected site: {after.returncode} "
                            f"{after.stdout!r} {after.stderr!r}")
        shutil.rmtree(site)
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    if failures:
        return 1
    print("site CI: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
