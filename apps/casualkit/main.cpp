#include <cstdio>

int main() {
    std::puts("casualkit");
    return 0;
}
