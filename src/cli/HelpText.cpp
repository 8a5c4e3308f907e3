#include "HelpText.h"

std::string helpText()
{
    return "Usage: entiform-encode [OPTION]... [FILE]...\n"
           "Turn UTF-8 text into HTML numeric character references, one for every character.\n"
           "Reads the FILEs in order, as one text, or standard input when there are none\n"
           "(\"-\" also stands for standard input); writes to standard output.\n"
           "\n"
           "  --hex        hexadecimal references (&#x41;) instead of decimal (&#65;)\n"
           "  --br         put \"<br>\" in front of each line break\n"
           "  --wrap=KIND  wrap the result: link, mail (a mailto: link), script (a script\n"
           "               that writes the link) or script-mail\n"
           "  --help       show this help and exit\n"
           "  --version    show the version and exit\n"
           "\n"
           "Each line break of the input (LF, CR LF or a lone CR) is a line break of the text:\n"
           "the output keeps the input's lines, with CR LF between them. Nothing follows the\n"
           "last reference; no line break is added at the end.\n"
           "\n"
           "Exit status: 0 on success, 1 when an input is not valid UTF-8, 2 for a wrong\n"
           "command line or a file that cannot be read.\n";
}

std::string versionText() { return "entiform-encode " ENTIFORM_VERSION "\n"; }
