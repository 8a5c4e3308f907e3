#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
"""Runs the window under the Orca screen reader and reads what Orca says from its debug log: on
start, after each command, along the focus ring with Ctrl+Tab, in the link popup opened from
the keyboard (without the window's title beside its items), and in the output box. Orca runs in
a process namespace of its own, beside a stand-in for a user's own Orca that it must leave be;
without such a namespace the test is skipped when the user has Orca running. Orca's
speech is off in its own settings, so no speech server starts; it still logs each utterance.
Orca buffers a debug file but writes a terminal line by line, so its log goes to a terminal of
this script's own, read as it comes.
The window's words are those of the desktop's language (LANG): Japanese for ja_JP.UTF-8,
English otherwise; Orca's own words are English.
Usage: orca_speech.py PROGRAM PREVIEW_MODULE (run inside desktop-session.sh --accessibility)."""
import json
import os
import pty
import threading
import tty
import shutil
import subprocess
import sys
import tempfile
import time

ORCA_SETTINGS = {
    "general": {"enableSpeech": False, "enableBraille": False, "enableSound": False,
                "enableBrailleMonitor": False, "enableSpeechMonitor": False},
    "profiles": {"default": {"profile": ["Default", "default"], "enableSpeech": False,
                             "enableBraille": False, "enableSound": False}},
    "pronunciations": {},
    "keybindings": {},
}


class OrcaLog:
    """Orca's debug log, drained from a terminal as Orca writes it (a full terminal would stop
    Orca)."""

    def __init__(self):
        self.master, slave = pty.openpty()
        tty.setraw(slave)
        self.path = os.ttyname(slave)
        self.slave = slave
        self.orca = None
        self.read = 0
        self.buffer = b""
        self.lock = threading.Lock()
        threading.Thread(target=self.drain, daemon=True).start()

    def drain(self):
        while True:
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            if not data:
                return
            with self.lock:
                self.buffer += data

    def lines(self):
        with self.lock:
            text = self.buffer.decode("utf-8", errors="replace")
        return text.replace("\r", "").split("\n")[:-1]

    def wait(self, what, seconds=30):
        """Waits for a line of the log holding every part of what; returns the utterances from
        the last wait up to that line."""
        parts = [what] if isinstance(what, str) else what
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.orca.poll() is not None:
                raise SystemExit("Orca ended (status %s)" % self.orca.returncode)
            lines = self.lines()
            for index in range(self.read, len(lines)):
                if all(part in lines[index] for part in parts):
                    said = [l.split("SPEECH OUTPUT: ", 1)[1] for l in lines[self.read:index + 1]
                            if "SPEECH OUTPUT: " in l]
                    self.read = index + 1
                    return said
            time.sleep(0.05)
        recent = [l for l in self.lines()[self.read:] if "SPEECH OUTPUT" in l]
        raise SystemExit("Orca did not log %r in %d s; it said since: %s" % (parts, seconds, recent))

    def wait_speech(self, *parts, seconds=30):
        return self.wait(["SPEECH OUTPUT: "] + list(parts), seconds)


SKIPPED = 77
# The test's Orca runs in a process namespace of its own, where the user's own Orca is out of
# its sight: it neither refuses to start beside it nor can it end it.
ISOLATED = ["unshare", "--map-current-user", "--pid", "--fork", "--mount-proc",
            "--kill-child=SIGTERM"]

# What the window's controls and notices are called, in each of its languages.
WORDS = {
    "ja": {"input": "入力", "result": "変換結果", "result 10": "変換結果 10 文字",
           "result 35": "変換結果 35 文字", "splitter": "分割バー", "decimal": "10進変換",
           "link item": "<a>タグのリンクに変換", "cleared": "クリアしました",
           "copied 35": "コピーしました 35 文字", "copied 2": "コピーしました 2 文字",
           "preview shown": "プレビューを表示しました", "saved": "address.png を保存しました（%s）"},
    "en": {"input": "Input", "result": "Result", "result 10": "Result: 10 characters",
           "result 35": "Result: 35 characters", "splitter": "Splitter", "decimal": "Decimal",
           "link item": "As an <a> link", "cleared": "Cleared the input and the result",
           "copied 35": "Copied 35 characters", "copied 2": "Copied 2 characters",
           "preview shown": "Preview shown", "saved": "Saved address.png (%s)"},
}


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "30"] + list(names), check=True, timeout=30)


def users_orcas():
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                           stdout=subprocess.PIPE, text=True)
    return found.stdout.split()


def can_isolate():
    try:
        return subprocess.run(ISOLATED + ["true"], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=30).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        return False


def no_frame(said, where):
    """The window's title is heard only when the window is activated, not beside a menu."""
    if any("frame" in utterance for utterance in said):
        raise SystemExit("%s: Orca spoke the window's frame: %s" % (where, said))


def main():
    program, module = sys.argv[1], sys.argv[2]
    words = WORDS["ja" if os.environ.get("LANG", "").startswith("ja") else "en"]
    if not shutil.which("orca"):
        print("orca is not installed: skipped")
        sys.exit(SKIPPED)
    isolated = can_isolate()
    if not isolated and users_orcas():
        print("skipped: Orca of the user's own is running, and no process namespace can keep the "
              "test's Orca apart from it (unshare failed)")
        sys.exit(SKIPPED)
    folder = tempfile.mkdtemp()
    window = orca = standin = None
    try:
        for path in (program, module):
            shutil.copy2(path, folder)
        if isolated:
            # Stands in for the user's own Orca: the test's one starts beside it and leaves it be.
            shutil.copy2(shutil.which("sleep"), os.path.join(folder, "orca"))
            standin = subprocess.Popen([os.path.join(folder, "orca"), "600"])
            wait_until = time.monotonic() + 10
            while str(standin.pid) not in users_orcas():
                if time.monotonic() > wait_until:
                    raise SystemExit("the stand-in Orca does not show")
                time.sleep(0.05)
        else:
            print("no process namespace (unshare failed): Orca runs beside the user's processes")
        prefs = os.path.join(folder, "orca-prefs")
        os.mkdir(prefs)
        with open(os.path.join(prefs, "user-settings.conf"), "w") as settings:
            json.dump(ORCA_SETTINGS, settings)
        env = dict(os.environ, HOME=folder, XDG_CONFIG_HOME=os.path.join(folder, "config"),
                   XDG_DATA_HOME=os.path.join(folder, "data"),
                   XDG_CACHE_HOME=os.path.join(folder, "cache"))
        log = OrcaLog()
        # Orca's own words in English, whatever the machine's language.
        orca = subprocess.Popen((ISOLATED if isolated else [])
                                + ["orca", "--user-prefs", prefs, "--debug-file", log.path,
                                   "--disable", "speech", "--disable", "braille"],
                                env=dict(env, LC_ALL="C.UTF-8", LANGUAGE=""),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        log.orca = orca
        log.wait("ORCA: ATSPI registry initialized", 60)

        window = subprocess.Popen([os.path.join(folder, os.path.basename(program))], cwd=folder,
                                  env=env)
        print("on start:", log.wait_speech(words["input"], "text"))

        subprocess.run(["xdotool", "type", "--delay", "30", "ab"], check=True, timeout=30)
        log.wait_speech("'b")
        key("F1")
        print("after F1:", log.wait_speech("notification", words["result 10"]))
        # The same result again is heard again.
        key("F1")
        print("after F1 again:", log.wait_speech("notification", words["result 10"]))

        # Ctrl+Tab goes on from every control, not only from the input box.
        key("ctrl+Tab")
        print("Ctrl+Tab:", log.wait_speech("separator", words["splitter"]))
        key("ctrl+Tab")
        print("Ctrl+Tab again:", log.wait_speech(words["decimal"], "push button"))
        key("ctrl+shift+Tab")
        print("Ctrl+Shift+Tab:", log.wait_speech("separator", words["splitter"]))
        key("Tab")
        print("Tab:", log.wait_speech(words["decimal"], "push button"))

        # The popup from the keyboard: its items, and no word of the window around them.
        key("Menu")
        said = log.wait_speech(words["link item"])
        print("Menu key:", said)
        key("Escape")
        said = log.wait_speech(words["decimal"], "push button")
        print("Escape:", said)
        no_frame(said, "menu closed with Escape")
        key("Menu")
        said = log.wait_speech(words["link item"])
        no_frame(said, "menu closed and opened again")
        key("Return")
        said = log.wait_speech("notification", words["result 35"])
        print("popup item:", said)
        no_frame(said, "menu item chosen")

        # Back past the bar and the input box into the output box: its name and its line.
        key("shift+Tab")
        log.wait_speech(words["splitter"])
        key("shift+Tab")
        log.wait_speech(words["input"])
        key("shift+Tab")
        said = log.wait_speech(words["result"], "read only text")
        print("output box:", said, log.wait_speech('<a href="&#97;&#98;">&#97;&#98;</a>'))
        no_frame(said, "output box")

        # Every command says what it did.
        key("F4")
        print("F4:", log.wait_speech("notification", words["copied 35"]))
        key("F3")
        print("F3:", log.wait_speech("notification", words["preview shown"], seconds=60))
        key("F4")
        print("F4 from the preview:", log.wait_speech("notification", words["copied 2"]))
        key("F6")
        print("F6:", log.wait_speech("notification", words["saved"] % folder))
        if not os.path.exists(os.path.join(folder, "address.png")):
            raise SystemExit("F6 was heard but wrote no address.png")
        key("F5")
        print("F5:", log.wait_speech("notification", words["cleared"]))
        if standin and standin.poll() is not None:
            raise SystemExit("the stand-in for the user's own Orca was ended")
    finally:
        for process in (window, orca, standin):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=20)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
