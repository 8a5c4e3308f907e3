#pragma once

#include <QString>

// The folder that holds the running executable, with links resolved, without a trailing
// separator.
QString programFolder();
