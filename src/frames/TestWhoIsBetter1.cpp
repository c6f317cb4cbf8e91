#include "frames/TestWhoIsBetter1.h"

TWhoIsBetter1Frame::TWhoIsBetter1Frame(QWidget *Owner) : TWhoIsBetterFrame(Owner, WhoIsBetter1Layout) {}
