#!/usr/bin/python3
"""Reads the running window as a screen reader does, through the AT-SPI bus: the focused
control at start, the output box found by its role after F1, and the preview after F3.
Usage: screen_reader.py PROGRAM PREVIEW_MODULE (run inside desktop-session.sh --accessibility)."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi


def wait_for(what, probe, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    raise SystemExit("not found: " + what)


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Entiform":
            return app
    return None


def focused(app):
    # Parts that pass their focus on to a control (a frame, a viewport) count as focused too:
    # the control is the one that can take the focus itself.
    for node in walk(app):
        states = node.getState()
        if states.contains(pyatspi.STATE_FOCUSED) and states.contains(pyatspi.STATE_FOCUSABLE):
            return node
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def describe(node):
    return "%s %r" % (node.getRoleName(), node.name)


def main():
    program, module = sys.argv[1], sys.argv[2]
    folder = tempfile.mkdtemp()
    try:
        # A copy of its own, so that its settings file lands in the temporary folder.
        for path in (program, module):
            shutil.copy2(path, folder)
        window = subprocess.Popen([os.path.join(folder, os.path.basename(program))], cwd=folder)
        try:
            app = wait_for("the program on the bus", application)
            start = wait_for("a focused control", lambda: focused(app))
            print("at start:", describe(start))
            if start.getRoleName() != "text" or start.name == "変換結果":
                raise SystemExit("the input box does not have the focus at start")

            subprocess.run(["xdotool", "type", "--delay", "20", "ab"], check=True)
            subprocess.run(["xdotool", "key", "F1"], check=True)
            boxes = [n for n in walk(app) if n.getRoleName() == "text" and n.name == "変換結果"]
            if len(boxes) != 1:
                raise SystemExit("expected one output box, found %d" % len(boxes))
            output = boxes[0]
            states = output.getState()
            if not states.contains(pyatspi.STATE_MULTI_LINE) or states.contains(pyatspi.STATE_EDITABLE):
                raise SystemExit("the output box is not read-only multi-line text")
            result = wait_for("the encoded text", lambda: text_of(output) == "&#97;&#98;" and text_of(output))
            print("after F1:", describe(output), "reads", repr(result))
            print("after F1 the focus is on:", describe(focused(app)))

            # The preview: the engine's page with the input rendered.
            subprocess.run(["xdotool", "key", "F3"], check=True)

            def rendered():
                for page in walk(app):
                    if page.getRoleName() == "document web":
                        names = [describe(n) for n in walk(page) if n.name]
                        if any("ab" in name for name in names):
                            return names
                return None

            print("after F3: document web holding", wait_for("the rendered preview", rendered, 60))
        finally:
            window.terminate()
            window.wait(timeout=20)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
