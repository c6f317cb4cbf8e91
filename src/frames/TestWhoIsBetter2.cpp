#include "frames/TestWhoIsBetter2.h"

TWhoIsBetter2Frame::TWhoIsBetter2Frame(QWidget *Owner) : TWhoIsBetterFrame(Owner, WhoIsBetter2Layout) {}
