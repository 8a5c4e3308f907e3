#pragma once

#include <string>

std::string helpText();
std::string versionText(); // "entiform-encode <version>" and a line break
