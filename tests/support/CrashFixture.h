#pragma once

#include "model/Commons.h"
#include "results/ResultsFiles.h"

#include <memory>

// The two respondents that the backup writer of the crash test writes in
// turn: a small one and one of about 400 KB, so that a cut-off file can
// never pass for the other.
std::unique_ptr<TPerson> CrashPerson(bool Large);

// The folders of a backup writer: the given temporary folder, the rest the
// system's.
class GivenTemp final : public FolderSeam
{
public:
    explicit GivenTemp(const QString &Temp) : Temp(Temp) {}
    QString TempLocation() const override { return Temp; }

private:
    QString Temp;
};
