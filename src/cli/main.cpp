#include "EncodeCommand.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return runEncodeCommand(arguments, { stdin, stdout, stderr });
}
