#include "TestMain.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {
// Filled while the program's statics are made, before main runs.
std::map<std::string, TestMain::Entry>& registry() {
    static std::map<std::string, TestMain::Entry> tests;
    return tests;
}

std::string testName(const char* sourceFile) {
    std::string name = sourceFile;
    name.erase(0, name.find_last_of("/\\") + 1);
    return name.substr(0, name.find_last_of('.'));
}
} // namespace

bool TestMain::registerTest(const char* sourceFile, Entry entry) {
    return registry().emplace(testName(sourceFile), entry).second;
}

int main(int argc, char* argv[]) {
    const auto found = argc > 1 ? registry().find(argv[1]) : registry().end();
    if (found == registry().end()) {
        std::fprintf(stderr, "usage: %s TEST [Qt Test options]\nTEST is one of:", argv[0]);
        for (const auto& [name, entry] : registry())
            std::fprintf(stderr, " %s", name.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    // The test sees the command line it would have had as a program of its
    // own, so it keeps its own application name and with it its own test
    // folders: its name where the program's stood, then the options.
    static std::string program = argv[0];
    program.replace(program.find_last_of('/') + 1, std::string::npos, found->first);
    argv[1] = program.data();
    return found->second(argc - 1, argv + 1);
}
