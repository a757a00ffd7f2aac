// The seam for modal boxes, the pause after a removal and the clock.
#include "ui/dialogs.h"
