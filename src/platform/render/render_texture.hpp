#pragma once
// A texture that a camera draws into (the minimap and the garage previews). Discarding its
// contents tells the backend that the old picture need not be kept; the headless world counts
// the requests so tests can see them.
#include <memory>
#include <string>

#include "platform/render/texture.hpp"

namespace engine {

/// A render target with a size and a record of discarded contents.
class RenderTexture final : public Texture {
public:
    RenderTexture(std::string name, int width, int height) : Texture(std::move(name), width, height) {}

    /// Drops the current picture; the next frame drawn into it starts from nothing.
    void discardContents() {
        ++discardCount_;
        hasContents_ = false;
    }
    /// Called by the backend after it drew into the texture.
    void markDrawn() { hasContents_ = true; }
    bool hasContents() const { return hasContents_; }
    int discardCount() const { return discardCount_; }

private:
    int discardCount_ = 0;
    bool hasContents_ = false;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace engine
