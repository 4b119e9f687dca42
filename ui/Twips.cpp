/*
 * Checks at compile time that 1500 twips come out as 100 pixels.
 */
#include "ui/Twips.h"

static_assert(nimbrela::twipsToPixels(1500) == 100);
