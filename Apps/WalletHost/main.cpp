// The app host: runs the wallet client on this machine against a back end (by default the embedded
// sandbox). For now it starts, reports its version and exits.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: WalletHost [--version]\n");
            return 0;
        }
    }
    std::printf("WalletHost %s\n", WALLET_VERSION);
    return 0;
}
