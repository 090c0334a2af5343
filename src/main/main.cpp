/*
 * Hands the process arguments to appMain and returns its result.
 */
#include "main/app_main.hpp"

int main(int argc, char** argv) {
    return patrol::appMain(argc, argv);
}
