// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "ProtectHelp.h"

namespace entiform {

std::string protectHelpText()
{
    return "Usage: entiform-protect [OPTION]... [PATH]...\n"
           "Encode every e-mail address of HTML pages as numeric character references, with\n"
           "every other byte of the pages as it was.\n"
           "Without a PATH, reads a page from standard input and writes it protected to\n"
           "standard output; a FILE is written protected to standard output.\n"
           "\n"
           "  -i, --in-place   rewrite the files in place; a folder gives all its files\n"
           "                   (subfolders too, symbolic links not followed) named *.html\n"
           "                   or *.htm; a file with nothing to protect is not written\n"
           "      --ext=LIST   the file name endings a folder gives, such as html,htm,xhtml\n"
           "      --check      write nothing: list each address still readable as\n"
           "                   FILE:LINE:COLUMN: address, and a summary; those in text and\n"
           "                   attribute values fail the check, those where no reference\n"
           "                   can reach (comments, scripts, styles) are notes\n"
           "      --strict     with --check, the notes fail it too\n"
           "      --hex        hexadecimal references (&#x41;) instead of decimal (&#65;)\n"
           "      --mix[=SEED] decimal or hexadecimal at random for each reference; without\n"
           "                   a SEED each page's own bytes give one, so that the same site\n"
           "                   gives the same output on every run\n"
           "  -j, --jobs=N     N files at a time (default: the number of cores)\n"
           "  -q, --quiet      only what makes the exit status non-zero: no notes without\n"
           "                   --strict, no summary when all is well\n"
           "  -v, --verbose    a line for each changed file with its count of addresses\n"
           "  -h, --help       show this help and exit\n"
           "      --version    show the version and exit\n"
           "\n"
           "What is encoded: e-mail addresses in text (title and textarea too) and in\n"
           "attribute values, and a whole mailto: URL in an attribute value. Never touched:\n"
           "scripts, styles and the other raw-text elements, comments, CDATA, tags and names;\n"
           "but in the strings of a script of JSON (application/ld+json, application/json)\n"
           "addresses are written as JSON's escapes (\\u0040). Addresses already encoded in\n"
           "part get the rest encoded; a second run changes nothing. Pages must be UTF-8: a\n"
           "file that is not, declares another encoding, is binary or is larger than 256 MiB\n"
           "is skipped with a message and left as it was.\n"
           "\n"
           "Exit status:\n"
           "  0  done, or nothing to protect\n"
           "  1  --check found readable addresses (or notes, with --strict), or files were\n"
           "     skipped\n"
           "  2  a wrong command line, or a file that could not be read or written\n";
}

std::string protectVersionText() { return "entiform-protect " ENTIFORM_VERSION "\n"; }

} // namespace entiform
