#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers

"""Reads the running window as a screen reader does, through the AT-SPI bus: the focused
control at start, the output box found by its role after F1 with the notice of the result and
the character under a point, the focus chain and the keyboard popup, the preview after F3, and
that F1 takes the preview's document out again, also for a reference to it held from before.
Usage: screen_reader.py PROGRAM PREVIEW_MODULE (run inside desktop-session.sh --accessibility)."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib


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


def focus_claim(node):
    states = node.getState()
    return states.contains(pyatspi.STATE_FOCUSED) and states.contains(pyatspi.STATE_FOCUSABLE)


def focused(app):
    # Parts that pass their focus on to a control (a frame, a viewport) count as focused too:
    # the control is the one that can take the focus itself.
    for node in walk(app):
        if focus_claim(node):
            return node
    return None


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def describe(node):
    return "%s %r" % (node.getRoleName(), node.name)


def held_states(node):
    # What an object a screen reader holds says of itself; one that is gone may answer with an
    # error, which says nothing.
    try:
        return [pyatspi.stateToString(state) for state in node.getState().getStates()]
    except Exception:  # pyatspi raises what the bus gives: GLib errors, LookupError ...
        return []


def shown_states(node):
    return [name for name in held_states(node) if name in ("focused", "showing", "visible")]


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
            if start.getRoleName() != "text" or start.name != "入力":
                raise SystemExit("the input box named 入力 does not have the focus at start")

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
            if focused(app).name != "入力":
                raise SystemExit("F1 moved the focus")

            # The notice of the result, which screen readers speak when it shows.
            def notice():
                for node in walk(app):
                    if node.getRoleName() == "notification" \
                            and node.getState().contains(pyatspi.STATE_SHOWING):
                        return node
                return None
            told = wait_for("a notification of the result", notice)
            print("after F1 notification:", describe(told))
            if told.name != "変換結果 10 文字":
                raise SystemExit("the notification says %r" % told.name)

            # The character under a point, across the cells of the first one.
            text = output.queryText()
            x, y, width, height = text.getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
            under = [text.getOffsetAtPoint(x + dx, y + height // 2, pyatspi.DESKTOP_COORDS)
                     for dx in range(1, width - 1)]
            print("offsets across the first character:", under)
            if set(under) != {0}:
                raise SystemExit("the offset at a point is not the character under it")

            # Ctrl+Tab leaves the input box for the bar, Tab goes on to the first button.
            for keys, role, name in (("ctrl+Tab", "separator", "分割バー"),
                                     ("Tab", "push button", "10進変換")):
                subprocess.run(["xdotool", "key", keys], check=True)
                now = wait_for("the focus on " + name,
                               lambda: (focused(app) if focused(app) is not None
                                        and focused(app).name == name else None))
                print("after", keys + ":", describe(now))
                if now.getRoleName() != role:
                    raise SystemExit("%s has the role %s" % (name, now.getRoleName()))

            # The Menu key opens the popup with its first item active.
            # A popup is a window of its own that the program's tree leaves out: its item is
            # seen through the focus event that screen readers follow.
            focus_events = []

            def on_focus(event):
                if event.detail1 and event.source.getRoleName() == "menu item":
                    focus_events.append(event.source.name)
            pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
            subprocess.run(["xdotool", "key", "Menu"], check=True)

            def first_focused_item():
                while GLib.MainContext.default().iteration(False):
                    pass
                return focus_events[:1]
            item = wait_for("a focused popup item", first_focused_item)[0]
            pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
            print("popup opened on:", item)
            if not item.startswith("<a>タグのリンクに変換"):
                raise SystemExit("the popup opened on another item")
            subprocess.run(["xdotool", "key", "Escape"], check=True)
            wait_for("the focus back on the button",
                     lambda: focused(app) is not None and focused(app).name == "10進変換")

            # The preview: the engine's page with the input rendered.
            subprocess.run(["xdotool", "key", "F3"], check=True)

            def rendered():
                for page in walk(app):
                    if page.getRoleName() == "document web" \
                            and any("ab" in n.name for n in walk(page) if n.name):
                        return page
                return None

            document = wait_for("the rendered preview", rendered, 60)
            print("after F3: document web holding", [describe(n) for n in walk(document) if n.name])

            # F1 hides the preview: its document no longer claims to show or to hold the focus
            # beside the control that has it, neither in the tree nor through the reference a
            # screen reader got while it was shown, and F3 brings it back.
            subprocess.run(["xdotool", "key", "F1"], check=True)
            wait_for("the output box", lambda: output.getState().contains(pyatspi.STATE_SHOWING))
            claims = [describe(n) for n in walk(app) if focus_claim(n)]
            print("after F1 the focus is claimed by:", claims)
            if claims != ["push button '10進変換'"]:
                raise SystemExit("after F1 the focus is claimed by %s" % claims)
            shown = [describe(n) for n in walk(app) if n.getRoleName() == "document web"
                     and n.getState().contains(pyatspi.STATE_SHOWING)]
            if shown:
                raise SystemExit("the hidden preview's document says it is showing: %s" % shown)
            try:
                wait_for("the held document letting go", lambda: not shown_states(document))
            except SystemExit:
                raise SystemExit("after F1 the document held from before says it is %s"
                                 % shown_states(document))
            print("after F1 the held document says:", held_states(document))
            subprocess.run(["xdotool", "key", "F3"], check=True)
            again = wait_for("the rendered preview again", rendered, 60)
            print("after F3 again: document web holding",
                  [describe(n) for n in walk(again) if n.name])
            if not {"showing", "visible"} <= set(held_states(again)):
                raise SystemExit("the preview's document again says it is %s" % held_states(again))
        finally:
            window.terminate()
            window.wait(timeout=20)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
