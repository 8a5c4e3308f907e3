#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct CommandStreams {
    std::FILE* in;
    std::FILE* out;
    std::FILE* err;
};

// Runs entiform-encode with the arguments that follow the program name and returns its exit
// status (see ExitStatus.h). Nothing reaches out unless the whole run succeeds.
int runEncodeCommand(const std::vector<std::string>& arguments, const CommandStreams& streams);
