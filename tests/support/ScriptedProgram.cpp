// The program as it ships, carrying out a test script once its window has
// started (TestScript.h): what the tests that kill it run.
#include "app/Program.h"
#include "TestScript.h"

int main(int argc, char* argv[]) {
    return Program::main(argc, argv, TestScript::runIfAsked);
}
