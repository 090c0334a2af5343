#pragma once
// A curve of keyframes, each with a time, a value and the slopes going in and out of it, as an
// artist draws an easing: between two keys the value follows the cubic that leaves the first key
// with its out-slope and arrives at the second with its in-slope. Before the first key and after
// the last the curve holds their values.
#include <vector>

namespace engine {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<CurveKey> keys);

    /// From (t0, v0) to (t1, v1) at a constant rate.
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    /// From (t0, v0) to (t1, v1), leaving and arriving with zero slope.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

    float evaluate(float time) const;
    const std::vector<CurveKey>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

private:
    std::vector<CurveKey> keys_;
};

}  // namespace engine
