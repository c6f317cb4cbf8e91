#pragma once

// Maps the Windows font faces that the layouts name onto faces with the same
// metrics or look where they are missing: "Times New Roman" to Liberation
// Serif, "Tahoma" and "Comic Sans MS" to DejaVu Sans. A face that is
// installed is still used itself. Run once after the application object
// exists and before the first window is created.
void InstallFontSubstitutes();
