/*
 * Passes the command-line arguments, without the program name, to appMain and returns its result.
 */
#include "app/AppMain.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return vh::app::appMain(args);
}
