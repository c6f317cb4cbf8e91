#pragma once

// Builds the whole built-in catalogue in its fixed order, after emptying the
// registries. Must run before the first window is created.
void BuildCatalogue();

// Releases the catalogue at exit.
void ReleaseCatalogue();
