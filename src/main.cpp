// The program entry: refuses a second copy, opens the window and runs Game's frame loop.
#include <cstdio>

int main() {
    std::fprintf(stderr, "Tarnholm: the game shell is not built yet.\n");
    return 2;
}
