#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
"""Runs the window under the Orca screen reader and reads what Orca says from its debug log: on
start, after F1, in the link popup opened from the keyboard, and in the output box. Orca's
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

# What the window's controls and notices are called, in each of its languages.
WORDS = {
    "ja": {"input": "入力", "result": "変換結果", "result 10": "変換結果 10 文字",
           "result 35": "変換結果 35 文字", "splitter": "分割バー", "decimal": "10進変換",
           "link item": "<a>タグのリンクに変換", "cleared": "クリアしました"},
    "en": {"input": "Input", "result": "Result", "result 10": "Result: 10 characters",
           "result 35": "Result: 35 characters", "splitter": "Splitter", "decimal": "Decimal",
           "link item": "As an <a> link", "cleared": "Cleared the input and the result"},
}


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "30"] + list(names), check=True, timeout=30)


def main():
    program, module = sys.argv[1], sys.argv[2]
    words = WORDS["ja" if os.environ.get("LANG", "").startswith("ja") else "en"]
    if not shutil.which("orca"):
        print("orca is not installed: skipped")
        sys.exit(SKIPPED)
    folder = tempfile.mkdtemp()
    window = orca = None
    try:
        for path in (program, module):
            shutil.copy2(path, folder)
        prefs = os.path.join(folder, "orca")
        os.mkdir(prefs)
        with open(os.path.join(prefs, "user-settings.conf"), "w") as settings:
            json.dump(ORCA_SETTINGS, settings)
        env = dict(os.environ, HOME=folder, XDG_CONFIG_HOME=os.path.join(folder, "config"),
                   XDG_DATA_HOME=os.path.join(folder, "data"),
                   XDG_CACHE_HOME=os.path.join(folder, "cache"))
        log = OrcaLog()
        # Orca's own words in English, whatever the machine's language.
        orca = subprocess.Popen(["orca", "--user-prefs", prefs, "--debug-file", log.path,
                                 "--disable", "speech", "--disable", "braille"],
                                env=dict(env, LC_ALL="C.UTF-8", LANGUAGE=""), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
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

        key("ctrl+Tab")
        print("Ctrl+Tab:", log.wait_speech("separator", words["splitter"]))
        key("Tab")
        print("Tab:", log.wait_speech(words["decimal"], "push button"))
        key("Menu")
        print("Menu key:", log.wait_speech(words["link item"]))
        key("Return")
        print("popup item:", log.wait_speech("notification", words["result 35"]))

        # Back past the bar and the input box into the output box: its name and its line.
        key("shift+Tab")
        log.wait_speech(words["splitter"])
        key("shift+Tab")
        log.wait_speech(words["input"])
        key("shift+Tab")
        print("output box:", log.wait_speech(words["result"], "read only text"),
              log.wait_speech('<a href="&#97;&#98;">&#97;&#98;</a>'))
        key("F5")
        print("F5:", log.wait_speech("notification", words["cleared"]))
    finally:
        for process in (window, orca):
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
