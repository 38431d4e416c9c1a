#pragma once
// Drawing a canvas: its elements depth first, a parent before its children
// and children by sibling index, each graphic with the alpha of the groups
// above it, clipped by the RectMasks above it.

namespace rt {

class Canvas;
class Graphics;

void DrawCanvas(const Canvas& canvas, Graphics& graphics, float outputHeight);

}  // namespace rt
