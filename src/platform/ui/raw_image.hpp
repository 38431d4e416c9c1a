#pragma once
// A whole texture on the UI (or a region of it, in 0..1 texture coordinates
// from the top-left): render targets and snapshots such as a popup's blurred
// backdrop. Without a texture it draws nothing.

#include <memory>

#include "platform/ui/graphic.hpp"
#include "platform/render/graphics.hpp"

namespace rt {

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    RectF UvRect() const { return uvRect_; }
    void SetUvRect(RectF uv);

protected:
    void PopulateMesh(UiMesh& mesh) const override;
    const Texture* MainTexture() const override { return texture_.get(); }

private:
    std::shared_ptr<Texture> texture_;
    RectF uvRect_{0, 0, 1, 1};
};

}  // namespace rt
