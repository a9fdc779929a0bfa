// Saves the high scores and the options to the given settings file over and over, the two
// tables in turn, writing one byte to the given descriptor after each pair of saves. The
// killed-save test kills it at random moments.
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

#include "killed_save_tables.h"
#include "platform/qt/qt_services.h"
#include "play/scores.h"
#include "present/options.h"
#include "quiet_services.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    prctl(PR_SET_PDEATHSIG, SIGKILL); // never outlive the test
    const int report = std::atoi(argv[2]);
    zb::QtSettingsStore store(QString::fromLocal8Bit(argv[1]));
    zb::quiet::Silent silent;
    zb::quiet::ExistingFilePictures pictures;
    zb::MersenneRandom random(1);
    auto e =
        zb::makeEngine(zb::Services{store, pictures, silent, silent, random, silent, silent, "."});
    e->game.modName = "Kill";
    for (unsigned n = 0;; ++n) {
        const char t = "AB"[n % 2];
        zb::test::setScores(*e, t);
        zb::SaveScores(*e);
        zb::test::setOptions(*e, t);
        zb::SaveOptions(*e);
        if (write(report, &t, 1) != 1)
            return 1;
    }
}
