// wordgame: the game. The start-up wiring lives in the shell layer.
#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"wordgame: a word puzzle on a board of hexagonal cells"};
    CLI11_PARSE(app, argc, argv);
    return 0;
}
