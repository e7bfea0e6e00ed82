// qarn: command-line access to the library's theories.
#include <cstdio>
#include <cstring>
#include <exception>

#include "cli.h"

namespace qarn_cli {
namespace {

struct CommandGroup {
    const Command* commands;
    const int* count;
};

// Every subsystem's subcommands; a new theory adds its group here.
const CommandGroup kGroups[] = {
    {planetCommands, &planetCommandCount},
    {moonCommands, &moonCommandCount},
    {earthCommands, &earthCommandCount},
    {satelliteCommands, &satelliteCommandCount},
    {jplCommands, &jplCommandCount},
    {orbitCommands, &orbitCommandCount},
};

const Command* findCommand(const char* name) {
    for (const CommandGroup& g : kGroups)
        for (int k = 0; k < *g.count; ++k)
            if (std::strcmp(g.commands[k].name, name) == 0) return &g.commands[k];
    return nullptr;
}

void printOverview(std::FILE* out) {
    std::fprintf(out,
                 "usage: qarn COMMAND [ARGUMENTS]\n"
                 "Positional astronomy from the theories built into the Qarn library.\n\n"
                 "Commands:\n");
    for (const CommandGroup& g : kGroups)
        for (int k = 0; k < *g.count; ++k)
            std::fprintf(out, "  %-14s %s\n", g.commands[k].name, g.commands[k].summary);
    std::fprintf(out, "\n'qarn COMMAND --help' explains a command and its units.\n");
}

bool asksForHelp(int argc, char** argv) {
    for (int k = 1; k < argc; ++k)
        if (std::strcmp(argv[k], "--help") == 0 || std::strcmp(argv[k], "-h") == 0) return true;
    return false;
}

}  // namespace
}  // namespace qarn_cli

int main(int argc, char** argv) {
    using namespace qarn_cli;
    if (argc < 2) {
        std::fprintf(stderr, "qarn: missing command (try 'qarn --help')\n");
        return 2;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
        std::strcmp(argv[1], "help") == 0) {
        printOverview(stdout);
        return 0;
    }
    const Command* command = findCommand(argv[1]);
    if (command == nullptr) {
        std::fprintf(stderr, "qarn: unknown command '%s' (try 'qarn --help')\n", argv[1]);
        return 2;
    }
    if (asksForHelp(argc - 1, argv + 1)) {
        std::fputs(command->help, stdout);
        return 0;
    }
    try {
        return command->run(argc - 1, argv + 1);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "qarn %s: %s (try 'qarn %s --help')\n", command->name, e.what(), command->name);
        return 2;
    } catch (const LibraryFailure& e) {
        std::fprintf(stderr, "qarn %s: %s\n", command->name, e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qarn %s: %s\n", command->name, e.what());
        return 1;
    }
}
