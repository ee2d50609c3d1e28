#pragma once

namespace platform {

// Random numbers as the programs draw them: single-precision values from 0
// inclusive to 1 exclusive. Until seedFromClock is called the sequence is the
// same in every run, so a program that wants a new one each run seeds first.
class RandomNumbers {
public:
    virtual ~RandomNumbers() = default;
    virtual float next() = 0;
    virtual void seedFromClock() = 0;
};

// The program's one generator. Classes that draw take a RandomNumbers& that
// defaults to this one, so tests hand them a generator of their own.
RandomNumbers& programRandom();

} // namespace platform
