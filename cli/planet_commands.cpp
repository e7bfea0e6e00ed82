// Subcommands of the planet functions (none yet).
#include "cli.h"

namespace qarn_cli {

extern const Command planetCommands[] = {{"", "", "", nullptr}};
extern const int planetCommandCount = 0;

}  // namespace qarn_cli
