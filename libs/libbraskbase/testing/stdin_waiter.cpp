// Runs until its standard input ends, so that a test can keep a child process
// alive for exactly as long as it needs one.

#include <cstdio>

int main()
{
    while (std::getchar() != EOF) {
    }
    return 0;
}
