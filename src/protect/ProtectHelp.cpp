// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers
#include "ProtectHelp.h"

namespace entiform {

// Holds the fixed texts behind the ShowHelp and ShowVersion actions that parseProtectOptions can
// choose. Both functions take nothing, keep no state and return a new string that already ends in
// a line break, so a caller can write it as it is. Neither writes anything itself: which stream
// the text goes to, and which exit status follows, is left to the caller.
std::string protectHelpText()
{
    return "Usage: entiform-protect [OPTION]... [PATH]...\n"
           "Encode every e-mail address of HTML pages as numeric character references, with\n"
           "every other byte of the pages as it was.\n"
           "Without a PATH, reads a page from standard input and writes it protected to\n"
           "standard output; a FILE is written protected to standard output.\n"
           "\n"
           "  -i, --in-place   rewrite the files in place; a folder gives all its files\n"
           "                   (subfolders too, symbolic links named, not followed) named\n"
           "                   *.html or *.htm; a file with nothing to protect is not\n"
           "                   written\n"
           "      --ext=LIST   the file name endings a folder gives, such as html,htm,xhtml\n"
           "      --check      write nothing: list each address still readable as\n"
           "                   FILE:LINE:COLUMN: address, and a summary; those in text and\n"
           "                   attribute values fail the check, those where no reference\n"
           "                   can reach (comments, scripts, styles) and those of a site's\n"
           "                   other text files (.txt, .xml, .json, .js, ...) are notes\n"
           "      --strict     with --check, the notes fail it too\n"
           "      --strong     also an empty comment before the @ of each address in text\n"
           "                   and the addresses of mailto: URLs percent-encoded, which\n"
           "                   stops harvesters that decode references; browsers, copies,\n"
           "                   screen readers and text browsers still read them\n"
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
           "What is encoded: e-mail addresses in text (title, textarea and noscript too) and\n"
           "in attribute values, and a whole mailto: URL in an attribute value; in the\n"
           "strings of a script of JSON (application/ld+json, application/json), JSON's\n"
           "escapes (\\u0040). Never touched: scripts, styles and the other raw-text\n"
           "elements, comments, CDATA, tags and names. A second run changes nothing.\n"
           "Pages are UTF-8 or declare an encoding in which every byte below 0x80 is that\n"
           "ASCII character (windows-1252, the ISO-8859 ones, KOI8, EUC-JP, EUC-KR, ...).\n"
           "A page in another encoding, not UTF-8 without declaring one, UTF-16, binary,\n"
           "larger than 256 MiB or with markup the parser would take too long for, is\n"
           "skipped with a message and left as it was; -i and --check open no FIFO or\n"
           "device. -i never writes through a symbolic link inside a folder, and leaves a\n"
           "page that changed while it was being protected.\n"
           "\n"
           "Exit status:\n"
           "  0  done, or nothing to protect\n"
           "  1  --check found readable addresses (or notes, with --strict), or files were\n"
           "     skipped\n"
           "  2  a wrong command line, a file or folder that could not be read or written,\n"
           "     or a page that changed while it was being protected\n";
}

// ENTIFORM_VERSION has to be a macro for a string literal, as only literals are joined this way; a
// variable or a bare number would not compile. The space after the first closing quote matters
// too, since C++ reads a name that touches a literal as its suffix.
std::string protectVersionText() { return "entiform-protect " ENTIFORM_VERSION "\n"; }

} // namespace entiform
