#pragma once

namespace patrol {

/// Implemented by components that are paid by rewarded adverts. A caller that asks for a
/// rewarded advert passes itself; one that does not implement this is paid nothing.
class RewardedVideoListenrer {
public:
    virtual ~RewardedVideoListenrer() = default;
    /// A rewarded video was watched to the end.
    virtual void RewardedVideoComplete() = 0;
    /// A rewarded interstitial was watched to the end.
    virtual void RewardedInterstatialComplete() = 0;
};

}  // namespace patrol
