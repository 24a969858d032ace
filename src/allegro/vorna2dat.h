// Object numbers of the image datafile vorna2.dat (113 bitmaps).
// Square pictures share the size of object 0; PLAY_ARROW and BACKGROUND
// have their own sizes. The list must match assets/art/objects.txt: the
// picture generator checks it.
#ifndef VORNA2DAT_H
#define VORNA2DAT_H

// Each number is the picture's place in the datafile, so the list runs from 0 to 112 with no gap
// or repeat. A picture put in the middle moves all the later ones up by one, and every number
// after it must change together with the datafile.
#define ANTI_0               0
#define ANTI_1               1
#define ANTI_2               2
#define ANTI_3               3
// Not a square picture, though it sits among them: a loop over the numbers that expects the size
// of object 0 must step over 4, and over 81 as well.
#define PLAY_ARROW           4
#define EMPTY                5
#define BONUS                6
#define CROSS_0              7
#define CROSS_1              8
#define CROSS_2              9
#define CROSS_3              10
#define CROSS_4              11
#define CROSS_5              12
#define FIRE_0               13
#define FIRE_1               14
#define FIRE_2               15
#define FIRE_DROWN_0         16
#define FIRE_DROWN_1         17
#define FIRE_DROWN_2         18
#define FIRE_DROWN_3         19
// Step 0 of this run is an alias of FIRE_DROWN_3, defined below the list. Steps 0 to 2 are
// therefore 19, 20, 21, still consecutive.
#define FIRE_START_1         20
#define FIRE_START_2         21
#define ICE                  22
#define ICE_CRACK_0          23
#define ICE_CRACK_1          24
#define ICE_CRACK_2          25
#define ICE_START_0          26
#define ICE_START_1          27
#define ICE_START_2          28
// The melt begins on the last ICE_START picture, so its steps 0 to 2 are 28, 29, 30.
#define ICE_MELT_1           29
#define ICE_MELT_2           30
#define LTNING_0             31
#define LTNING_1             32
#define LTNING_2             33
#define LTNING_3             34
#define LTNING_4             35
#define LTNING_5             36
#define LTNING_6             37
#define METAL                38
#define METAL_START_0        39
#define METAL_START_1        40
#define METAL_START_2        41
#define METAL_START_3        42
#define METAL_RUST_0         43
#define METAL_RUST_1         44
#define METAL_RUST_2         45
#define MORPH_0              46
#define MORPH_1              47
#define MORPH_2              48
#define MORPH_3              49
#define MORPH_4              50
#define REVERSE_0            51
#define REVERSE_1            52
#define REVERSE_2            53
#define REVERSE_3            54
#define REVERSE_4            55
#define REVERSE_5            56
#define ROCK                 57
// Step 0 is the whole ROCK itself, which makes the cracking run 57 to 60.
#define ROCK_CRACK_1         58
#define ROCK_CRACK_2         59
#define ROCK_CRACK_3         60
#define ROCK_FREEZE_0        61
#define ROCK_FREEZE_1        62
#define ROCK_FREEZE_2        63
#define ROCK_FREEZE_3        64
#define ROCK_FREEZE_4        65
#define ROCK_FREEZE_5        66
#define ROCK_START_0         67
#define ROCK_START_1         68
#define ROCK_START_2         69
#define SCHANGE_0            70
#define SCHANGE_1            71
#define SCHANGE_2            72
#define SCHANGE_3            73
#define SCHANGE_4            74
#define SCHANGE_5            75
#define SCHANGE_6            76
#define SCHANGE_7            77
#define SKIP_0               78
#define SKIP_1               79
#define SKIP_2               80
#define BACKGROUND           81
#define WOOD_0               82
#define WOOD_1               83
#define WOOD_BURN_0          84
#define WOOD_BURN_1          85
#define WOOD_BURN_2          86
#define WOOD_BURN_3          87
#define WOOD_FROST_0         88
#define WOOD_FROST_1         89
#define WOOD_FROST_2         90
#define WOOD_FROST_3         91
#define WOOD_FROST_4         92
#define WOOD_START_0         93
#define WOOD_START_1         94
#define WOOD_START_2         95
#define WATER_0              96
#define WATER_1              97
#define WATER_SPLASH_0       98
#define WATER_SPLASH_1       99
#define WATER_SPLASH_2       100
#define WILD_0               101
#define WILD_1               102
#define WILD_2               103
#define WILD_3               104
#define WIND_0               105
#define WIND_1               106
#define WIND_2               107
#define WIND_FADE_0          108
#define WIND_FADE_1          109
#define XENON                110
#define XENON_START          111
#define FLASH                112

// One more than the last number, 112, so a valid object number n satisfies 0 <= n < 113. A picture
// added at the end takes 113 and this becomes 114.
#define VORNA2DAT_COUNT      113

// Pictures that serve more than one animation, under their other names.
#define FIRE_START_0         FIRE_DROWN_3    /* an ember: fire going out, or starting */
// An alias expands to the other name and follows it when that is renumbered. Both names are one
// value, so they cannot both be case labels in one switch, and a redrawn picture changes in both
// animations.
#define ROCK_CRACK_0         ROCK
#define ICE_MELT_0           ICE_START_2     /* ice melting; water freezing plays 30, 29, 28 */
// These three count down while the step counts up: WATER_START_0 + 1 is 101, which is WILD_0, not
// the next step. Name each step instead of adding to the first.
#define WATER_START_0        WATER_SPLASH_2  /* water appearing plays 100, 99, 98 */
#define WATER_START_1        WATER_SPLASH_1
#define WATER_START_2        WATER_SPLASH_0
#define WIND_START_0         WIND_FADE_0     /* wind appearing: 108, 109, 107; dying: 107, 109, 107, 109, 108 */
#define WIND_START_1         WIND_FADE_1
#define ELECTRIC_FLASH       FLASH

#endif
