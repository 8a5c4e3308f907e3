// Writes the six settings keys over and over, alternating two sets of values, until killed.
// Usage: settings_writer FILE
#include "mod_ini.h"

#include <QString>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    // Never outlive the test that started it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1)
        return 3;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QStringList keys { "Splitbar", "br", "X", "Y", "H", "W" };
    const QStringList values[2] = {
        { "640", "0", "1500", "750", "3000", "6000" },
        { "12345", "-1", "-120000", "99999", "2800", "7000000" },
    };
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (unsigned round = 0;; ++round) {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (WriteIniString(QStringLiteral("Entiform"), keys[i], values[round % 2][i], file)
                == 0)
                return 1;
        }
    }
}
