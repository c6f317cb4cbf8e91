#pragma once

#include "results/ResultsFiles.h"

#include <QTemporaryDir>

// A desktop, a temporary folder, a default temporary folder and a drive root
// of their own, removed with the fixture. The desktop can be made unknown.
class TempFolders final : public FolderSeam
{
    QTemporaryDir Dir; // first: the folders below are made inside it

public:
    TempFolders();

    QString Desktop;     // <dir>/Desktop, created
    QString Temp;        // <dir>/Temp, created
    QString DefaultTemp; // <dir>/DefaultTemp, created; the system's /tmp
    QString Root;        // <dir>/Root/, created; ends with a separator like a drive root
    bool DesktopKnown = true;

    QString DesktopLocation() const override { return DesktopKnown ? Desktop : QString(); }
    QString TempLocation() const override { return Temp; }
    QString DefaultTempLocation() const override { return DefaultTemp; }
    QString RootLocation() const override { return Root; }

    // <desktop>/Evaluation/Assessment
    QString Assessment() const;
};
