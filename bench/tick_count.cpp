// Runs N full-load frame ticks (mask passes on, flicker off) after the set-up, each followed
// by the floor's work, for instruction counting: under callgrind with collection toggled on
// FrameTick and on the floor, the counts per tick repeat from run to run where wall-clock
// time does not.
// Usage: tick_count [ticks] [mask 0/1] [flicker 0/1]
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "full_load.h"

int main(int argc, char** argv)
{
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 10;
    const bool mask = argc > 2 ? std::atoi(argv[2]) != 0 : true;
    const bool flicker = argc > 3 ? std::atoi(argv[3]) != 0 : false;
    zb::bench::FullLoad load(mask, flicker);
    std::vector<uint32_t> scratch;
    for (int k = 0; k < ticks; ++k) {
        load.restore();
        zb::FrameTick(load.e);
        load.floorWork(scratch); // counted apart, to compare the tick with
    }
    std::printf("ticks %d spells left %d enemy shots left %d coins left %d\n", ticks,
                load.e.spells.count, load.e.enemyShots.count, load.e.coins.count);
    return 0;
}
