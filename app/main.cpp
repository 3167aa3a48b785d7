#include <cstdio>

// Placeholder until the screens exist: the build and start path already works end to end.
int main() {
    std::printf("Matgo: the table is being built; the game screens arrive in a later version.\n");
    return 0;
}
