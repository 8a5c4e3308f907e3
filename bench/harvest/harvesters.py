# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The Entiform developers
"""The harvesters H1-H5, written from the approaches address harvesters take, and the two readers
a visitor's programs are: the address pattern of a text and a mail client's reading of a link.
H6 and H7 read what a browser gives (see visit.js): their addresses come from harvest_browser."""
import html
import re
import urllib.parse
import xml.etree.ElementTree as ElementTree

import html5lib

# The pattern such programs use.
_ADDRESS = re.compile(r"[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(?:\.[A-Za-z0-9-]+)*\.[A-Za-z]{2,}")


def addresses_in(text):
    return {match.group(0).strip(".") for match in _ADDRESS.finditer(text)}


def h1(page: bytes):
    """A regular expression over the raw bytes."""
    return addresses_in(page.decode("utf-8", "replace"))


def h2(page: bytes):
    """H1 after every character reference of the raw bytes is decoded."""
    return addresses_in(html.unescape(page.decode("utf-8", "replace")))


def _h3_text(text):
    return urllib.parse.unquote(html.unescape(text))


def h3(page: bytes):
    """H2 plus percent-decoding, as of mailto: URLs."""
    return addresses_in(_h3_text(page.decode("utf-8", "replace")))


def _parse(page: bytes):
    return html5lib.parse(page, treebuilder="etree", namespaceHTMLElements=False,
                          transport_encoding="utf-8")


def _is_comment(element):
    return element.tag is ElementTree.Comment


def _attribute_values(tree):
    return [value for element in tree.iter() for value in element.attrib.values()]


def h4(page: bytes):
    """An HTML5 parser's text nodes and attribute values, one at a time, decoded as H3 decodes."""
    found = set()
    for element in _parse(page).iter():
        pieces = [element.tail] if _is_comment(element) else [element.text, element.tail]
        for piece in pieces + list(element.attrib.values()):
            if piece:
                found |= addresses_in(_h3_text(piece))
    return found


# Elements whose text a tag stripper runs into its neighbours'.
_INLINE = set("a abbr b bdi bdo cite code data dfn em font i kbd mark q s samp small span strong "
              "sub sup time tt u var wbr".split())


def _joined_text(element, out):
    block = not _is_comment(element) and element.tag not in _INLINE
    if block:
        out.append("\n")
    if element.text and not _is_comment(element):
        out.append(element.text)
    for child in element:
        _joined_text(child, out)
    if block:
        out.append("\n")
    if element.tail:
        out.append(element.tail)


def h5(page: bytes):
    """H4 with the text of inline elements (and around comments) joined without separators."""
    tree = _parse(page)
    pieces = []
    _joined_text(tree, pieces)
    found = addresses_in(_h3_text("".join(pieces)))
    for value in _attribute_values(tree):
        found |= addresses_in(_h3_text(value))
    return found


HARVESTERS = {"H1": h1, "H2": h2, "H3": h3, "H4": h4, "H5": h5}


def harvest_browser(read):
    """H6 and H7: the address pattern over a browser's text and its links' targets, those
    percent-decoded."""
    found = addresses_in(read["text"])
    for link in read["links"]:
        found |= addresses_in(urllib.parse.unquote(link))
    return found


def mail_link_addresses(target):
    """The addresses a mail client takes from a mailto: URL (RFC 6068): the "to" part and the
    to, cc and bcc fields, each percent-decoded."""
    if not target.lower().startswith("mailto:"):
        return set()
    to, _, headers = target[len("mailto:"):].partition("?")
    values = [to]
    for field in headers.split("&"):
        name, _, value = field.partition("=")
        if urllib.parse.unquote(name).lower() in ("to", "cc", "bcc"):
            values.append(value)
    found = set()
    for value in values:
        found |= {urllib.parse.unquote(address).strip() for address in value.split(",")}
    found.discard("")
    return found
