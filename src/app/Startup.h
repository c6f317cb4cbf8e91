#pragma once

#include "app/ResultsFiles.h"

// The program: makes the application object, shows its boxes on screen and
// runs RunApplication.
int RunProgram(int argc, char *argv[]);

// The program within an application object that already exists, with the
// boxes of the dialog seam in use: puts the toolkit's texts into Russian,
// builds the catalogue, creates the windows
// in their order (answers files go to Folders), runs the message loop until
// a terminate request and releases everything. Returns the loop's exit code.
int RunApplication(const FolderSeam &Folders = SystemFolders());
