#pragma once

#include "model/Commons.h"

#include <memory>

// The two respondents that the backup writer of the crash test writes in
// turn: a small one and one of about 400 KB, so that a cut-off file can
// never pass for the other.
std::unique_ptr<TPerson> CrashPerson(bool Large);
