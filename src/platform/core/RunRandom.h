#pragma once

#include <QtGlobal>

// The run's one pseudo-random generator, shared by every draw of the program.

// Seeds the generator from the system's entropy; later calls do nothing, so
// the run has one sequence.
void Randomize();

// Seeds the generator with a fixed value (tests), replacing any seed.
void RandomizeWith(quint64 Seed);

// A value drawn uniformly from 0 to Bound - 1; 0 when Bound is below 1.
// Seeds the generator first when nothing has.
int RandomBelow(int Bound);
