// Entry point: Allegro's start-up glue calls main through END_OF_MAIN.
#include <allegro.h>

#include "screen.h"
#include "vorna.h"

int main(int argc, char** argv)
{
    return vorna_main(argc, argv);
}
END_OF_MAIN()
