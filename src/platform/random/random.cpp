#include "random/random.h"

#include <QTime>

#include <random>

namespace platform {

namespace {

class MersenneRandom : public RandomNumbers {
public:
    float next() override {
        // 24 random bits over 2^24: every float of [0, 1) on that grid, never
        // 1 itself (generate_canonical<float> can round up to 1).
        return float(m_engine() >> 8) * (1.0f / 16777216.0f);
    }
    void seedFromClock() override {
        m_engine.seed(std::uint32_t(QTime::currentTime().msecsSinceStartOfDay()));
    }

private:
    std::mt19937 m_engine;
};

} // namespace

RandomNumbers& programRandom() {
    static MersenneRandom generator;
    return generator;
}

} // namespace platform
