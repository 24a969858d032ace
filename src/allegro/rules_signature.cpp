// The rules signature of this build, worked out by the build itself.
#include "rules_signature.h"

#include "savegame.h"

unsigned built_rules_signature()
{
    return VORNA_RULES_SIGNATURE;
}
