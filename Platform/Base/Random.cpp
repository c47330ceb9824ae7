#include "Random.h"

namespace Platform {

std::mt19937& RandomEngine()
{
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void SetRandomEngine(const std::mt19937& engine)
{
    RandomEngine() = engine;
}

}  // namespace Platform
