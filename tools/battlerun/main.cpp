// dunmarrow-battle: plays one battle headless from a lineup and prints its trace.
#include <string>
#include <vector>

#include "battle_runner.h"

int main(int argc, char** argv) {
    return battlerun::runCommandLine(std::vector<std::string>(argv + 1, argv + argc));
}
