#include "frames/TestWhoIsBetter1.h"

TWhoIsBetter1Frame::TWhoIsBetter1Frame(QWidget *Owner) : TWhoIsBetterFrame(Owner)
{
    setObjectName(QStringLiteral("WhoIsBetter1Frame"));
}
