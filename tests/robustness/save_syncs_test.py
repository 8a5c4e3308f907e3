#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
#
# A settings save reaches the disk before it counts: the new file is flushed (fsync) before it
# is renamed over the old one, and the folder after, so that a power loss leaves the old or the
# new file, never an empty one. Watches the settings writer's system calls with strace.
# Usage: save_syncs_test.py SETTINGS_WRITER
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP = 77


def main():
    writer = sys.argv[1]
    strace = shutil.which("strace")
    if not strace:
        print("strace is not installed")
        return SKIP
    if subprocess.run([strace, "-qq", "-o", os.devnull, "true"]).returncode != 0:
        print("strace cannot trace here (no ptrace)")
        return SKIP
    with tempfile.TemporaryDirectory() as folder:
        folder = os.path.realpath(folder)
        target = os.path.join(folder, "setting.ini")
        with open(target, "w") as f:
            f.write("[Entiform]\n")
        trace = os.path.join(folder, "trace")
        saves = 3
        # The leak check of a sanitizer build cannot run under a tracer; other tests do it.
        env = dict(os.environ)
        env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
        subprocess.run([strace, "-f", "-qq", "-o", trace,
                        "-e", "trace=openat,fsync,fdatasync,close,linkat,rename,renameat,renameat2",
                        writer, target, "K", "0", str(saves)],
                       input=b"go\n", check=True, stdout=subprocess.DEVNULL, env=env)
        with open(trace) as f:
            lines = f.read().splitlines()
    call = re.compile(r'^(?:\d+\s+)?(\w+)\((.*)\)\s+=\s+(-?\d+)')
    open_fds = {}  # fd -> path, or None for a new file without a name yet (O_TMPFILE)
    folder_fds = set()  # fds of the folder opened as a folder
    synced_fds = set()
    synced = set()  # names of files flushed while open
    pending_folder = None  # a rename whose folder is still to be flushed
    checked = 0
    failures = []
    for line in lines:
        m = call.match(line)
        if not m:
            continue
        name, args, result = m.group(1), m.group(2), int(m.group(3))
        if name == "openat" and result >= 0:
            path = re.search(r'"([^"]*)"', args).group(1)
            open_fds[result] = None if "O_TMPFILE" in args else path
            if path == folder and "O_DIRECTORY" in args:
                folder_fds.add(result)
        elif name in ("fsync", "fdatasync") and result == 0:
            fd = int(args.split(",")[0])
            synced_fds.add(fd)
            synced.add(open_fds.get(fd))
            if pending_folder is not None and fd in folder_fds:
                pending_folder = None
                checked += 1
        elif name == "linkat" and result == 0:
            paths = re.findall(r'"([^"]*)"', args)
            source = re.match(r"/proc/self/fd/(\d+)$", paths[0])
            if source and int(source.group(1)) in synced_fds:
                synced.add(paths[1])
        elif name == "close":
            fd = int(args)
            open_fds.pop(fd, None)
            folder_fds.discard(fd)
            synced_fds.discard(fd)
        elif name.startswith("rename") and result == 0:
            paths = re.findall(r'"([^"]*)"', args)
            source, dest = paths[0], paths[1]
            if dest != target:
                continue
            if pending_folder is not None:
                failures.append("folder not flushed after the rename of " + pending_folder)
            if source not in synced:
                failures.append("renamed without a flush: " + source)
            pending_folder = source
    if pending_folder is not None:
        failures.append("folder not flushed after the rename of " + pending_folder)
    if checked != saves:
        failures.append("%d of %d saves seen renamed and flushed" % (checked, saves))
    for failure in failures:
        print("FAIL:", failure)
    if not failures:
        print("each of %d saves flushed its file before the rename and the folder after" % saves)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
