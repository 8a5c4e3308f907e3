# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
"""entiform-protect over a real site no one here wrote (by default the HTML documentation of
Debian's python3.11-doc): every page must give html5lib the same document after protection,
a second run must change nothing (no file written), --check must list on the originals exactly
what was protected, at its line and column, and pass on the result.

Usage: /usr/bin/python3 protect_corpus.py ENTIFORM_PROTECT [CORPUS_DIR]
Exits 77 (skipped) when the corpus is not installed.
"""
import multiprocessing
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import protect_oracle  # noqa: E402

DEFAULT_CORPUS = "/usr/share/doc/python3.11/html"


def html_files(root):
    found = []
    for folder, _, names in os.walk(root):
        for name in names:
            if name.lower().endswith((".html", ".htm")):
                found.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(found)


def check_lines(output: bytes, root):
    """--check lines grouped by file (relative to root)."""
    by_file = {}
    for line in output.splitlines():
        name, rest = line.split(b":", 1)
        relative = os.path.relpath(name.decode(), root)
        by_file.setdefault(relative, []).append(rest)
    return {name: protect_oracle.parse_check(b"\n".join(b"x:" + r for r in rest))
            for name, rest in by_file.items()}


def compare(job):
    original_path, protected_path, findings = job
    with open(original_path, "rb") as f:
        original = f.read()
    with open(protected_path, "rb") as f:
        protected = f.read()
    problems = []
    if original != protected:
        difference = protect_oracle.first_difference(original, protected)
        if difference:
            problems.append("document changed: " + difference)
    for finding in findings:
        error = protect_oracle.position_error(original, finding)
        if error:
            problems.append("--check: " + error)
    return original_path, problems


def check_corpus(command, corpus):
    """The failures of the oracle over the pages of corpus, and a line that sums it up. After
    -i, --check must pass (exit 0) on the result."""
    started = time.monotonic()
    files = html_files(corpus)
    failures = []
    with tempfile.TemporaryDirectory() as work:
        site = os.path.join(work, "site")
        for name in files:
            os.makedirs(os.path.dirname(os.path.join(site, name)), exist_ok=True)
            shutil.copyfile(os.path.join(corpus, name), os.path.join(site, name))

        checked = protect_oracle.run(command, ["--check", corpus])
        if checked.returncode not in (0, 1):
            failures.append("--check exit %d: %s" % (checked.returncode, checked.stderr.decode()))
        findings = check_lines(checked.stdout, corpus)
        readable = sum(1 for f in findings.values() for x in f if x[3] is None)
        unreachable = sum(1 for f in findings.values() for x in f if x[3] is not None)

        done = protect_oracle.run(command, ["-i", "-v", site])
        if done.returncode != 0:
            failures.append("-i exit %d: %s" % (done.returncode, done.stderr.decode()))
        changed = [line for line in done.stderr.decode().splitlines()
                   if line.endswith(" protected")]
        protected = sum(int(line.rsplit(": ", 1)[1].split()[0]) for line in changed)
        if protected != readable:
            failures.append("protected %d addresses, --check listed %d" % (protected, readable))

        jobs = [(os.path.join(corpus, name), os.path.join(site, name), findings.get(name, []))
                for name in files]
        with multiprocessing.Pool(os.cpu_count()) as pool:
            for path, problems in pool.imap_unordered(compare, jobs, chunksize=4):
                for problem in problems:
                    failures.append("%s: %s" % (path, problem))

        stamps = {name: os.stat(os.path.join(site, name)).st_mtime_ns for name in files}
        again = protect_oracle.run(command, ["-i", "-v", site])
        if again.returncode != 0 or again.stderr:
            failures.append("second run: exit %d, %r" % (again.returncode, again.stderr[:500]))
        for name in files:
            if os.stat(os.path.join(site, name)).st_mtime_ns != stamps[name]:
                failures.append("%s: written again by the second run" % name)
        gate = protect_oracle.run(command, ["--check", site])
        if gate.returncode != 0:
            failures.append("--check on the result: exit %d, %r"
                            % (gate.returncode, gate.stderr.decode()[-500:]))
        after = check_lines(gate.stdout, site)
        left = [(n, x) for n, f in after.items() for x in f if x[3] is None]
        if left:
            failures.append("--check on the result still finds %r" % left[:10])

    summary = ("%d pages of %s, %d changed; %d addresses protected, %d more where no reference "
               "reaches (scripts, styles, comments); %.1f s"
               % (len(files), corpus, len(changed), protected, unreachable,
                  time.monotonic() - started))
    return failures, summary


def main():
    command = sys.argv[1]
    corpus = sys.argv[2] if len(sys.argv) > 2 else DEFAULT_CORPUS
    if not os.path.isdir(corpus):
        print("corpus %s is not installed" % corpus)
        return 77
    failures, summary = check_corpus(command, corpus)
    for failure in failures[:50]:
        print("FAIL " + failure)
    print(summary)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
