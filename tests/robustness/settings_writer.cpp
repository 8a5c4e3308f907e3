// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Entiform developers

// Writes settings for the robustness tests.
// Usage: settings_writer FILE
//            writes the six settings keys over and over, alternating two sets of values, until
//            killed;
//        settings_writer FILE KEYPREFIX VALUEBASE COUNT
//            after reading a line from standard input, writes keys KEYPREFIX0 .. KEYPREFIX<COUNT-1>
//            with the values VALUEBASE + index, once each; exits with 1 at the first failed write.
#include "mod_ini.h"

#include <QString>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/prctl.h>
#include <unistd.h>

using namespace entiform;

namespace {

const QString kSection = QStringLiteral("Entiform");

int writeForever(const QString& file)
{
    const QStringList keys { "Splitbar", "br", "X", "Y", "H", "W" };
    const QStringList values[2] = {
        { "640", "0", "1500", "750", "3000", "6000" },
        { "12345", "-1", "-120000", "99999", "2800", "7000000" },
    };
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (unsigned round = 0;; ++round) {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (WriteIniString(kSection, keys[i], values[round % 2][i], file) == 0)
                return 1;
        }
    }
}

int writeKeys(const QString& file, const QString& prefix, long base, long count)
{
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    char go[16];
    if (!std::fgets(go, sizeof go, stdin))
        return 2;
    for (long i = 0; i < count; ++i) {
        if (WriteIniString(kSection, prefix + QString::number(i), QString::number(base + i), file)
            == 0)
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 5)
        return 2;
    // Never outlive the test that started it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1)
        return 3;
    const QString file = QString::fromLocal8Bit(argv[1]);
    if (argc == 2)
        return writeForever(file);
    return writeKeys(file, QString::fromLocal8Bit(argv[2]), std::strtol(argv[3], nullptr, 10),
        std::strtol(argv[4], nullptr, 10));
}
