/*
 * Keeps one lazily created generator in a function-local optional: Randomize seeds it once from
 * system entropy, RandomizeWith reseeds it, and RandomBelow seeds it on first use.
 */
#include "platform/core/RunRandom.h"

#include <QRandomGenerator>

#include <optional>

namespace {

std::optional<QRandomGenerator> &Generator()
{
    static std::optional<QRandomGenerator> Instance;
    return Instance;
}

void SeedWith(quint64 Value)
{
    // The 64-bit seed is split into two 32-bit words, low word first.
    const quint32 Words[2] = {static_cast<quint32>(Value), static_cast<quint32>(Value >> 32)};
    Generator().emplace(Words, 2);
}

} // namespace

void Randomize()
{
    if (!Generator())
        SeedWith(QRandomGenerator::system()->generate64());
}

void RandomizeWith(quint64 Seed)
{
    SeedWith(Seed);
}

int RandomBelow(int Bound)
{
    if (Bound < 1)
        return 0;
    Randomize();
    return static_cast<int>(Generator()->bounded(static_cast<quint64>(Bound)));
}
