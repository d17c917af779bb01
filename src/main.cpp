/*
 * Hands the arguments to runZavnews and returns its exit status.
 */
#include "app/root/RunZavnews.h"

int main(int argc, char** argv) { return zavnews::runZavnews(argc, argv); }
