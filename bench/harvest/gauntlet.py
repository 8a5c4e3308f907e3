# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
"""The harvester gauntlet: pages protected at each layer, read by the harvesters H1-H7 and the
visitors V1-V5; a table of how many addresses each harvester finds and each visitor reads right.

Run with Debian's /usr/bin/python3 (python3-html5lib), NODE_PATH set to tests/web's npm packages:

  gauntlet.py --protect PATH [--pages FOLDER] [--readme README.md] [--layers L0,L1,...]

Without --pages it runs the small pages of pages.py. Of a FOLDER it takes the pages where H3
finds an address as written; their planted addresses are those Chromium shows in them (text
and mail links). With --readme the table must
be the one between the README's gauntlet markers (exit status 1 when it is not).
"""
import argparse
import json
import multiprocessing
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harvesters  # noqa: E402
import pages  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

def hidden_decoy(page: bytes):
    """A candidate that is not offered: a hidden space beside each comment of --strong, which a
    tag stripper reads into the address; browsers hide it, text browsers show it."""
    return page.replace(b"<!---->", b"<span hidden> </span><!---->")


# Each layer: the options of entiform-protect -i that make it (None: the page as written), and
# what is done to its pages after that.
LAYERS = {"L0": (None, None), "L1": ([], None), "L2": (["--strong"], None),
          "L3": (["--strong"], hidden_decoy)}
COLUMNS = ["H1", "H2", "H3", "H4", "H5", "H6", "H7", "V1", "V2", "V3", "V4", "V5 lynx", "V5 w3m"]
MARKER_BEGIN = "<!-- gauntlet table: bench/harvest/gauntlet.py -->"
MARKER_END = "<!-- end of gauntlet table -->"


def make_layer(protect, source, folder, layer):
    options, transform = layer
    shutil.copytree(source, folder)
    if options is not None:
        run = subprocess.run([protect, "-i", "-q"] + options + [folder], capture_output=True,
                             check=False)
        if run.returncode not in (0, 1):
            raise SystemExit("entiform-protect failed: %s" % run.stderr.decode())
    if transform:
        for name in page_names(folder):
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                page = transform(f.read())
            with open(path, "wb") as f:
                f.write(page)


def text_dump(command, path):
    run = subprocess.run(command + [path], capture_output=True, check=True, timeout=60)
    return run.stdout.decode("utf-8", "replace")


LYNX = ["lynx", "-dump", "-nolist", "-width=200", "-assume_charset=utf-8",
        "-display_charset=utf-8", "-force_html"]
W3M = ["w3m", "-dump", "-cols", "200", "-T", "text/html", "-I", "UTF-8", "-O", "UTF-8"]


def read_offline(path):
    """What the harvesters H1-H5 and the text browsers get from one page file."""
    with open(path, "rb") as f:
        page = f.read()
    found = {name: sorted(harvest(page)) for name, harvest in harvesters.HARVESTERS.items()}
    return {"harvested": found, "lynx": text_dump(LYNX, path), "w3m": text_dump(W3M, path)}


def visit(kind, root, names):
    run = subprocess.run(["node", os.path.join(HERE, "visit.js"), kind, root] + names,
                         capture_output=True, check=False, timeout=1800)
    if run.returncode != 0:
        raise SystemExit("visit.js %s failed: %s" % (kind, run.stderr.decode()))
    return json.loads(run.stdout)


def planted_from(chromium):
    """The addresses Chromium shows in a page as written, with where it shows them."""
    planted = {}
    for address in harvesters.addresses_in(chromium["text"]):
        planted.setdefault(address, set()).add("text")
    for link in chromium["links"]:
        for address in harvesters.mail_link_addresses(link):
            planted.setdefault(address, set()).add("link")
    return planted


def reads(places, address, text, links):
    """Whether a visitor who gets text (and the links, when not None) reads the address right
    at each of its places; None when it has no place this visitor reads."""
    wanted = [place for place in places if links is not None or place == "text"]
    if not wanted:
        return None
    for place in wanted:
        if place == "text" and address not in harvesters.addresses_in(text):
            return False
        if place == "link" and not any(
                address in harvesters.mail_link_addresses(link) for link in links):
            return False
    return True


def score(planted, layer, offline, chromium, firefox):
    """{column: [count, out of]} of one layer over every page."""
    cells = {column: [0, 0] for column in COLUMNS}
    same_text = [0, 0]
    for name, addresses in planted.items():
        key = layer + "/" + name
        mine = offline[key]
        seen = chromium[key]
        harvested = dict(mine["harvested"])
        harvested["H6"] = harvesters.harvest_browser(seen["bare"])
        harvested["H7"] = harvesters.harvest_browser(seen)
        visitors = {
            "V1": (seen["text"], seen["links"]),
            "V2": (firefox[key]["text"], firefox[key]["links"]),
            "V3": (seen["copied"], None),
            "V4": (seen["accessible"], None),
            "V5 lynx": (mine["lynx"], None),
            "V5 w3m": (mine["w3m"], None),
        }
        for address, places in addresses.items():
            for column in COLUMNS[:7]:
                cells[column][0] += address in harvested[column]
                cells[column][1] += 1
            for column, (text, links) in visitors.items():
                right = reads(places, address, text, links)
                if right is not None:
                    cells[column][0] += right
                    cells[column][1] += 1
        same_text[0] += seen["text"] == chromium["L0/" + name]["text"]
        same_text[1] += 1
    return cells, same_text


def table(rows):
    lines = ["| Layer | " + " | ".join(COLUMNS) + " | same text |",
             "|---" * (len(COLUMNS) + 2) + "|"]
    for layer, (cells, same_text) in rows.items():
        lines.append("| %s | " % layer
                     + " | ".join("%d/%d" % tuple(cells[column]) for column in COLUMNS)
                     + " | %d/%d |" % tuple(same_text))
    return "\n".join(lines) + "\n"


def readme_table(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    begin = text.index(MARKER_BEGIN) + len(MARKER_BEGIN)
    return text[begin:text.index(MARKER_END)].strip("\n") + "\n"


def page_names(folder):
    names = []
    for base, _, files in os.walk(folder):
        for file in files:
            if file.endswith((".html", ".htm")):
                names.append(os.path.relpath(os.path.join(base, file), folder))
    return sorted(names)


def with_addresses(path):
    with open(path, "rb") as f:
        return bool(harvesters.h3(f.read()))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--protect", required=True)
    parser.add_argument("--pages")
    parser.add_argument("--readme")
    parser.add_argument("--layers", default=",".join(LAYERS))
    parser.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1))
    args = parser.parse_args()
    layers = args.layers.split(",")
    work = tempfile.mkdtemp(prefix="entiform-gauntlet-")
    try:
        source = os.path.join(work, "source")
        if args.pages:
            shutil.copytree(args.pages, source)
            planted = None
        else:
            planted = pages.write_pages(source)
        names = page_names(source)
        if planted is None:
            with multiprocessing.Pool(args.jobs) as pool:
                keep = pool.map(with_addresses, [os.path.join(source, name) for name in names])
            names = [name for name, kept in zip(names, keep) if kept]
        for layer in layers:
            make_layer(args.protect, source, os.path.join(work, layer), LAYERS[layer])
        keys = [layer + "/" + name for layer in layers for name in names]
        with multiprocessing.Pool(args.jobs) as pool:
            read = pool.map(read_offline, [os.path.join(work, key) for key in keys])
        offline = dict(zip(keys, read))
        chromium = visit("chromium", work, keys)
        firefox = visit("firefox", work, keys)
        if planted is None:
            planted = {name: planted_from(chromium["L0/" + name]) for name in names}
            planted = {name: found for name, found in planted.items() if found}
        rows = {layer: score(planted, layer, offline, chromium, firefox) for layer in layers}
    finally:
        shutil.rmtree(work, ignore_errors=True)
    result = table(rows)
    if args.pages:
        pages_with = sum(1 for found in planted.values() if found)
        sys.stdout.write("%s: %d pages with addresses\n" % (args.pages, pages_with))
    sys.stdout.write(result)
    if args.readme:
        promised = readme_table(args.readme)
        if promised != result:
            sys.stderr.write("The README promises another table:\n" + promised)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
