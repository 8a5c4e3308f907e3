// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

#include "HelpText.h"

#include "EncodeCommand.h"

namespace entiform {

// Builds the text that run() in EncodeCommand.cpp writes to standard output. It repeats facts kept
// elsewhere, and nothing ties them together at compile time: the option names and the seed range
// come from Options.cpp, the statuses from ExitStatus.h. A change there needs the same change
// here.
std::string helpText()
{
    // 128 * 1024 bytes divided by 1024 gives "128". This is the default size, not the chunkSize a
    // caller may pass to runEncodeCommand. The division drops any remainder, so the default has to
    // stay a whole number of KiB for the text to be exact.
    const std::string chunk = std::to_string(kDefaultChunkSize / 1024);
    // Adjacent literals are joined by the compiler into one up to the chunk size, which is added
    // at run time, so the sentence reads "(128 KiB) writes nothing". Each line needs its own "\n".
    // The two sample references name the same character, as hexadecimal 41 is decimal 65.
    return "Usage: entiform-encode [OPTION]... [FILE]...\n"
           "Turn UTF-8 text into HTML numeric character references, one for every character,\n"
           "or (with --decode) text with character references back into plain UTF-8.\n"
           "Reads the FILEs in order, as one text, or standard input when there are none\n"
           "(\"-\" also stands for standard input); writes to standard output.\n"
           "\n"
           "  --hex          hexadecimal references (&#x41;) instead of decimal (&#65;)\n"
           "  --br           put \"<br>\" in front of each line break\n"
           "  --wrap=KIND    wrap the result: link, mail (a mailto: link), script (a script\n"
           "                 that writes the link) or script-mail\n"
           "  --mix[=SEED]   decimal or hexadecimal at random for each reference (the\n"
           "                 mailto: of a wrap too); a SEED (0 to 18446744073709551615)\n"
           "                 gives the same output on every run, without one it differs\n"
           "  -d, --decode   decode character references as a browser does in text:\n"
           "                 decimal, hexadecimal and named ones, with or without \";\";\n"
           "                 everything else passes unchanged (takes no other option)\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "\n"
           "Each line break of the input (LF, CR LF or a lone CR) is a line break of the text:\n"
           "the output keeps the input's lines, with CR LF between them. Nothing follows the\n"
           "last reference; no line break is added at the end. A UTF-8 byte order mark at\n"
           "the start of a file or of standard input is not part of the text. With --wrap,\n"
           "one line break at the very end of the input (as echo adds) is not part of the\n"
           "text either; a script wrap of a text that still holds a line break fails, as\n"
           "the script could not run.\n"
           "\n"
           "The input is read, checked and encoded in chunks, and each chunk's output is\n"
           "written before the next is read, in constant memory. When an input is not valid\n"
           "UTF-8, the output of the chunks read before the fault shows stays written\n"
           "(without a character cut at their end); an input shorter than one chunk\n"
           "("
        + chunk
        + " KiB) writes nothing. --wrap reads the whole input\n"
          "first and writes nothing unless all of it is valid.\n"
          "\n"
          "Exit status:\n"
          "  0  success\n"
          "  1  an input is not valid UTF-8 (the message names the file and the byte\n"
          "     offset), or a script wrap of a text that holds a line break\n"
          "  2  a wrong command line, a file that cannot be read, output that cannot be\n"
          "     written, or out of memory\n";
}

// ENTIFORM_VERSION has to be a string literal, as it is joined to its neighbours at compile time;
// a bare number would not compile.
std::string versionText() { return "entiform-encode " ENTIFORM_VERSION "\n"; }

} // namespace entiform
