// Subcommands of the jpl functions (none yet).
#include "cli.h"

namespace qarn_cli {

extern const Command jplCommands[] = {{"", "", "", nullptr}};
extern const int jplCommandCount = 0;

}  // namespace qarn_cli
