#pragma once

// The program: builds the catalogue, creates the windows in their order,
// runs the message loop and releases everything at exit.
int RunProgram(int argc, char *argv[]);
